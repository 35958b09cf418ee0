// Start-up of the real program: first page, bridge before the page's scripts,
// and the start without a display.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { LOCAL_ORIGIN, invokeFromPage, saveArtifact, startProgram } from "./program.js";

test("opens on the login page at the root of the local origin", async () => {
    const program = await startProgram();
    try {
        await program.loaded();
        assert.equal(await program.session.url(), `${LOCAL_ORIGIN}/`);
        // "/" is answered with the login page itself.
        const sameAsIndex = await program.session.executeAsync(`
            return fetch("/index.html").then((r) => r.text()).then((text) =>
                new DOMParser().parseFromString(text, "text/html").title === document.title
                && document.title.length > 0);`);
        assert.deepEqual(sameAsIndex, { ok: true, value: true });
        saveArtifact("first-page.png", await program.session.screenshotPng());
    } finally {
        await program.stop();
    }
});

test("the bridge exists before the page's first script", async () => {
    const program = await startProgram();
    try {
        await program.loaded();
        await program.session.navigate(`${LOCAL_ORIGIN}/__e2e__/first-script.html`);
        const seen = await program.session.execute("return window.__firstScriptSaw;");
        assert.deepEqual(seen, { bridge: true, invoke: "function", version: "function" });
        // A page made later gets a bridge of its own that works.
        assert.deepEqual(await invokeFromPage(program, "plugin:app|version"), { ok: true, value: "1.3.6" });
    } finally {
        await program.stop();
    }
});

test("without a display the program ends with 101 and says why", () => {
    const env = { ...process.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const run = spawnSync(process.env.BREVANTEL_E2E_NORMAL_PROGRAM, [], { env, encoding: "utf8", timeout: 20000 });
    assert.equal(run.status, 101, run.stderr);
    assert.match(run.stderr, /Failed to setup app: /);
});
