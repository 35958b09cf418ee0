// A receipt program that floods its output hands the shell tens of MB as the
// print's answer text. However often that happens, the shell must not grow
// with it: a counter's printer driver that logs too much must not make the
// terminal larger all day.
import { test } from "node:test";
import assert from "node:assert/strict";
import { startProgram } from "./program.js";
import { recordingWorkdir } from "./receipt-recorder.js";
import { treePss } from "../soak/probes.mjs";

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

// The shell's own process, without its WebKit processes, once WebKit's
// allocator has had time to give freed pages back on its own timer.
async function shellMiB(program) {
    await new Promise((settled) => setTimeout(settled, 5000));
    const { byProcess } = treePss(program.pid());
    return Object.entries(byProcess).find(([name]) => name.startsWith("brevantel"))[1];
}

test("floods of 32 MB of receipt output do not make the shell grow", async () => {
    const workdir = recordingWorkdir();
    const program = await startProgram({ env: { BREVANTEL_E2E_WORKDIR: workdir.dir } });
    try {
        await program.loaded();
        await floods(program, workdir, WARM_UP_FLOODS);
        const before = await shellMiB(program);
        await floods(program, workdir, MEASURED_FLOODS);
        const grown = (await shellMiB(program)) - before;
        assert.ok(grown < GROWTH_LIMIT_MIB,
            `the shell grew by ${grown.toFixed(1)} MiB over ${MEASURED_FLOODS} more floods of ${FLOOD_MB} MB`);
    } finally {
        await program.stop();
    }
});
