#!/usr/bin/env node
// Stand-in receipt program for end-to-end and soak runs. Installed by
// receipt-recorder.js as resources/andarBaharPrint.exe in the program's
// working folder, it appends
// each call to receipt-calls.jsonl there ({time, pid, args, mode}) and then
// behaves as the next entry of receipt-modes.json (a list, taken from the
// front; empty or missing: print normally) says:
//   {"mode": "hang", "seconds": N}   waits N seconds (default an hour), then prints
//   {"mode": "exit", "code": N}      exits with code N (default 3) without printing
//   {"mode": "flood", "megabytes": N} writes N MB (default 8) to its output, then prints
// A call is recorded before it misbehaves, so a run can tell what reached the
// receipt program from what it did with it.
"use strict";
const fs = require("fs");

const CALLS = "receipt-calls.jsonl";
const MODES = "receipt-modes.json";

function takeMode() {
    let modes;
    try {
        modes = JSON.parse(fs.readFileSync(MODES, "utf8"));
    } catch {
        return { mode: "print" };
    }
    if (!Array.isArray(modes) || modes.length === 0) return { mode: "print" };
    const [first, ...rest] = modes;
    fs.writeFileSync(MODES, JSON.stringify(rest));
    return first;
}

const mode = takeMode();
fs.appendFileSync(CALLS, JSON.stringify({ time: new Date().toISOString(), pid: process.pid, args: process.argv.slice(2), mode }) + "\n");

function print() {
    process.stdout.write("printed\n");
}

switch (mode.mode) {
    case "hang":
        setTimeout(print, (mode.seconds ?? 3600) * 1000);
        break;
    case "exit":
        process.exitCode = mode.code ?? 3;
        break;
    case "flood": {
        const line = "x".repeat(1023) + "\n";
        const chunk = line.repeat(1024);
        let left = mode.megabytes ?? 8;
        const more = () => {
            while (left > 0) {
                left -= 1;
                if (!process.stdout.write(chunk)) {
                    process.stdout.once("drain", more);
                    return;
                }
            }
            print();
        };
        more();
        break;
    }
    default:
        print();
}
