// A working folder for the program whose receipt program records the
// arguments of each call, one JSON line a call.
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function recordingWorkdir() {
    const dir = mkdtempSync(join(tmpdir(), "brevantel-workdir-"));
    const calls = join(dir, "receipt-calls.jsonl");
    mkdirSync(join(dir, "resources"));
    const program = join(dir, "resources", "andarBaharPrint.exe");
    writeFileSync(program, `#!/usr/bin/env node
require("fs").appendFileSync(${JSON.stringify(calls)}, JSON.stringify(process.argv.slice(2)) + "\\n");
console.log("printed");
`);
    chmodSync(program, 0o755);
    return {
        dir,
        calls: () => (existsSync(calls) ? readFileSync(calls, "utf8").trim().split("\n").map((l) => JSON.parse(l)) : []),
    };
}

// The record of a quoted or bare gameData argument.
export function decodeReceipt(gameData) {
    const base64 = gameData.startsWith('"') ? gameData.slice(1, -1) : gameData;
    return JSON.parse(Buffer.from(base64, "base64").toString("utf8"));
}
