// A receipt program that floods its output hands the shell tens of MB as the
// print's answer text. However often that happens, the shell must not grow
// with it: a counter's printer driver that logs too much must not make the
// terminal larger all day.
import { test } from "node:test";
import assert from "node:assert/strict";
import { startProgram } from "./program.js";
import { recordingWorkdir } from "./receipt-recorder.js";
import { treeMemory } from "../soak/probes.mjs";

const FLOOD_MB = 32;
const FLOODS = 3;
// After each flood the shell gives the answer's copies back, WebKit its part
// on a timer of its own (about 10 s after the print): it must come back to
// within GROWTH_LIMIT_MIB of its size before the first flood.
const GROWTH_LIMIT_MIB = 16;
const RETURN_LIMIT_MS = 45000;
const SAMPLE_STEP_MS = 500;

async function print(program) {
    const answer = await program.session.executeAsync(
        `return window.__BREVANTEL__.core.invoke("print_recipt", { gameName: "andar_bahar", functionType: "bet_details", gameData: "\\"e30=\\"" })
            .then((text) => text.length);`);
    assert.ok(answer.ok, `print_recipt failed: ${answer.error}`);
    return answer.value;
}

async function flood(program, workdir) {
    workdir.setModes([{ mode: "flood", megabytes: FLOOD_MB }]);
    assert.ok((await print(program)) > FLOOD_MB * 1e6, "the flood came back as the answer");
}

// The shell's own process, without its WebKit processes.
function shellMemory(program) {
    const { byProcess } = treeMemory(program.pid());
    return Object.entries(byProcess).find(([name]) => name.startsWith("brevantel"))[1];
}

async function backToSize(program, baseline, floodNumber) {
    const seen = [];
    const deadline = Date.now() + RETURN_LIMIT_MS;
    for (;;) {
        seen.push(shellMemory(program));
        if (seen.at(-1) - baseline < GROWTH_LIMIT_MIB) return;
        if (Date.now() > deadline) {
            const steps = seen.filter((mib, i) => i === 0 || Math.abs(mib - seen[i - 1]) >= 1).map((mib) => mib.toFixed(0));
            assert.fail(`after flood ${floodNumber} the shell stayed ${(seen.at(-1) - baseline).toFixed(1)} MiB above its ` +
                `size before the floods (${baseline.toFixed(1)} MiB) for ${RETURN_LIMIT_MS / 1000} s; it went ${steps.join(" -> ")} MiB`);
        }
        await new Promise((next) => setTimeout(next, SAMPLE_STEP_MS));
    }
}

test("floods of 32 MB of receipt output do not make the shell grow", async () => {
    const workdir = recordingWorkdir();
    const program = await startProgram({ env: { BREVANTEL_E2E_WORKDIR: workdir.dir } });
    try {
        await program.loaded();
        // An ordinary receipt first: the print path's own first-use memory is
        // in the baseline.
        workdir.setModes([{ mode: "print" }]);
        await print(program);
        const baseline = shellMemory(program);
        for (let n = 1; n <= FLOODS; n++) {
            await flood(program, workdir);
            await backToSize(program, baseline, n);
        }
    } finally {
        await program.stop();
    }
});
