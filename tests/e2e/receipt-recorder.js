// A working folder for the program whose receipt program is the recorder
// (receipt-program.cjs): every call is kept, and the next calls can be told
// to hang, fail or flood their output.
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const recorder = new URL("./receipt-program.cjs", import.meta.url).pathname;

export function recordingWorkdir(dir = mkdtempSync(join(tmpdir(), "brevantel-workdir-"))) {
    mkdirSync(join(dir, "resources"), { recursive: true });
    // A shell line that runs the recorder by its own name: a copy named
    // .exe would be read as an ES module under a package.json that says so.
    const program = join(dir, "resources", "andarBaharPrint.exe");
    writeFileSync(program, `#!/bin/sh\nexec node ${JSON.stringify(recorder)} "$@"\n`);
    chmodSync(program, 0o755);
    const calls = join(dir, "receipt-calls.jsonl");
    return {
        dir,
        // Every call so far: {time, pid, args: [game, kind, record], mode}.
        calls: () => (existsSync(calls)
            ? readFileSync(calls, "utf8").trim().split("\n").filter(Boolean).map((l) => JSON.parse(l))
            : []),
        // What the next calls do, in order (see receipt-recorder.cjs).
        setModes: (modes) => writeFileSync(join(dir, "receipt-modes.json"), JSON.stringify(modes)),
    };
}

// The receipt record a call carried, decoded from its quoted or bare Base64.
export function decodeReceipt(argument) {
    const base64 = argument.replace(/^"|"$/g, "");
    return JSON.parse(Buffer.from(base64, "base64").toString("utf8"));
}
