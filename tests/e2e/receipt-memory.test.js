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
// Floods before the first measure and between the two measures. The first
// floods raise the shell to a ceiling: its memory map then holds one or two
// live blocks of an answer's size, which is bounded; growth past it is not.
const WARM_UP_FLOODS = 2;
const MEASURED_FLOODS = 3;
const GROWTH_LIMIT_MIB = 16;

async function print(program) {
    const answer = await program.session.executeAsync(
        `return window.__BREVANTEL__.core.invoke("print_recipt", { gameName: "andar_bahar", functionType: "bet_details", gameData: "\\"e30=\\"" })
            .then((text) => text.length);`);
    assert.ok(answer.ok, `print_recipt failed: ${answer.error}`);
    return answer.value;
}

async function floods(program, workdir, count) {
    for (let i = 0; i < count; i++) {
        workdir.setModes([{ mode: "flood", megabytes: FLOOD_MB }]);
        assert.ok((await print(program)) > FLOOD_MB * 1e6, "the flood came back as the answer");
    }
}

// The shell's own process, without its WebKit processes.
function shellMemory(program) {
    const { byProcess } = treeMemory(program.pid());
    return Object.entries(byProcess).find(([name]) => name.startsWith("brevantel"))[1];
}

// Right after a print the shell still gives back part of the answer's
// copies: the figure is taken once its memory has stopped falling, i.e.
// SETTLED_SAMPLES samples in a row SAMPLE_STEP_MS apart fall by less than
// SETTLE_MIB. Both figures are taken at that same point after a flood, so
// the two answer-sized blocks the shell gives back on a timer about 10 s
// after a flood (measured here) are in both alike.
const SAMPLE_STEP_MS = 300;
const SETTLED_SAMPLES = 3;
const SETTLE_MIB = 0.5;
const SETTLE_LIMIT_MS = 30000;

async function settledShellMiB(program) {
    const seen = [shellMemory(program)];
    const deadline = Date.now() + SETTLE_LIMIT_MS;
    let steady = 0;
    while (steady < SETTLED_SAMPLES) {
        if (Date.now() > deadline) {
            throw new Error(`the shell's memory was still falling after ${SETTLE_LIMIT_MS / 1000} s: ` +
                `${seen.map((mib) => mib.toFixed(1)).join(", ")} MiB, ${SAMPLE_STEP_MS} ms apart`);
        }
        await new Promise((next) => setTimeout(next, SAMPLE_STEP_MS));
        seen.push(shellMemory(program));
        steady = seen.at(-2) - seen.at(-1) < SETTLE_MIB ? steady + 1 : 0;
    }
    return seen.at(-1);
}

test("floods of 32 MB of receipt output do not make the shell grow", async () => {
    const workdir = recordingWorkdir();
    const program = await startProgram({ env: { BREVANTEL_E2E_WORKDIR: workdir.dir } });
    try {
        await program.loaded();
        await floods(program, workdir, WARM_UP_FLOODS);
        const before = await settledShellMiB(program);
        await floods(program, workdir, MEASURED_FLOODS);
        const after = await settledShellMiB(program);
        const grown = after - before;
        assert.ok(grown < GROWTH_LIMIT_MIB, `the shell grew by ${grown.toFixed(1)} MiB ` +
            `(${before.toFixed(1)} -> ${after.toFixed(1)} MiB) over ${MEASURED_FLOODS} more floods of ${FLOOD_MB} MB`);
    } finally {
        await program.stop();
    }
});
