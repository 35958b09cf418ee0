// Window commands and the ways the program ends.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { waitFor } from "./webdriver.js";
import { invokeFromPage, startProgram } from "./program.js";

function windowState() {
    try {
        return execFileSync("xprop", ["-name", "Brevantel", "_NET_WM_STATE"], { encoding: "utf8" });
    } catch {
        return "";
    }
}

test("the window opens full screen and minimize_window iconifies it", async () => {
    const program = await startProgram();
    try {
        await program.loaded();
        assert.match(windowState(), /_NET_WM_STATE_FULLSCREEN/);
        // Two calls, as one click on two bound elements sends: both resolve.
        const [first, second] = await Promise.all([
            invokeFromPage(program, "minimize_window"),
            invokeFromPage(program, "minimize_window", { ignored: true }),
        ]);
        assert.deepEqual([first, second], [{ ok: true, value: null }, { ok: true, value: null }]);
        await waitFor(() => /_NET_WM_STATE_HIDDEN/.test(windowState()), { what: "the window to be minimised" });
        assert.equal(program.exited(), false);
    } finally {
        await program.stop();
    }
});

test("close_window resolves with null in its page before the window closes, and the program exits 0", async () => {
    const program = await startProgram();
    await program.loaded();
    // The page writes the outcome to its console, which the test build's page
    // process writes to standard error at once: it is there only if the reply
    // reached the page while the page still ran. The call starts after the
    // WebDriver has its answer, which a closing window could not send.
    await program.session.execute(`setTimeout(() => {
        window.__BREVANTEL__.core.invoke("close_window").then(
            (value) => console.log("close_window answered " + JSON.stringify({ value })),
            (error) => console.log("close_window answered " + JSON.stringify({ error: String(error) })));
    }, 100);`);
    assert.equal(await program.exitCode(), 0, program.stderr());
    await program.stop();
    assert.match(program.stderr(), /close_window answered \{"value":null\}/, program.stderr());
});

test("a second close_window while closing does no harm", async () => {
    const program = await startProgram();
    await program.loaded();
    // Neither call is awaited by the page, as the login page's button does.
    await program.session.execute(`setTimeout(() => {
        window.__BREVANTEL__.core.invoke("close_window").catch(() => {});
        window.__BREVANTEL__.core.invoke("close_window").catch(() => {});
    }, 100);`);
    assert.equal(await program.exitCode(), 0, program.stderr());
    assert.doesNotMatch(program.stderr(), /CRITICAL|Segmentation|abort/i);
    await program.stop();
});

test("SIGTERM and SIGINT close the window the same way", async (t) => {
    for (const signal of ["SIGTERM", "SIGINT"]) {
        await t.test(signal, async () => {
            const program = await startProgram();
            await program.loaded();
            process.kill(program.pid(), signal);
            assert.equal(await program.exitCode(), 0, program.stderr());
            await program.stop();
        });
    }
});
