// What the pages rely on of the web view: stored data, sound, staying on the
// program's own origin.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync, chmodSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { waitFor } from "./webdriver.js";
import { LOCAL_ORIGIN, newDataHome, startProgram } from "./program.js";

test("local storage written by a page is there after a restart", async () => {
    const dataHome = newDataHome();
    const first = await startProgram({ dataHome });
    await first.loaded();
    const stamp = `kept-${Date.now()}`;
    await first.session.execute("localStorage.setItem('e2e-stamp', arguments[0]);", [stamp]);
    await first.session.execute("setTimeout(() => window.__BREVANTEL__.core.invoke('close_window'), 100);");
    assert.equal(await first.exitCode(), 0);
    await first.stop();
    assert.ok(existsSync(join(dataHome, "com.brevantel.app")), "the data folder is named after the identifier");

    const second = await startProgram({ dataHome });
    try {
        await second.loaded();
        assert.equal(await second.session.execute("return localStorage.getItem('e2e-stamp');"), stamp);
    } finally {
        await second.stop();
    }
});

test("a page's sound of the local origin plays without a gesture", async () => {
    const program = await startProgram();
    try {
        await program.loaded();
        await program.session.navigate(`${LOCAL_ORIGIN}/__e2e__/sound.html`);
        const state = await program.session.waitInPage(
            "const s = window.__sound; return s && s.state !== 'starting' && s.state;",
            { what: "the sound to start" });
        assert.equal(state, "playing");
    } finally {
        await program.stop();
    }
});

// An outside address on loopback that keeps every request made of it.
async function outsideServer() {
    const requests = [];
    const server = createServer((request, response) => {
        requests.push(request.url);
        response.end("<p>outside</p>");
    });
    await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
    return { url: `http://127.0.0.1:${server.address().port}/`, requests, close: () => server.close() };
}

test("the view stays on the program's own origin", async () => {
    const outside = await outsideServer();
    const program = await startProgram();
    try {
        await program.loaded();
        await program.session.execute("window.__stayed = true;");
        // Each address with the line that says it was refused: the program's
        // navigation guard, or WebKit itself, which lets no page of another
        // origin load a file before the guard is asked.
        const cases = [
            { target: outside.url, refusal: `brevantel: refused navigation to ${outside.url}` },
            { target: "data:text/html,<p>x</p>", refusal: "brevantel: refused navigation to data:text/html,<p>x</p>" },
            { target: "file:///etc/hostname", refusal: "Not allowed to load local resource: file:///etc/hostname" },
        ];
        for (const { target, refusal } of cases) {
            await program.session.execute("location.href = arguments[0];", [target]);
            await waitFor(() => program.stderr().includes(refusal), { what: `the refusal of ${target}` });
            assert.equal(await program.session.url(), `${LOCAL_ORIGIN}/`, target);
            assert.equal(await program.session.execute("return window.__stayed === true && typeof window.__BREVANTEL__;"),
                "object", `the page was left for ${target}`);
        }
        assert.deepEqual(outside.requests, [], "the outside address was asked");
    } finally {
        await program.stop();
        outside.close();
    }
});

// A stand-in system browser: a desktop entry for http and https that writes
// the address it was given to a file.
function installFakeBrowser() {
    const root = mkdtempSync(join(tmpdir(), "brevantel-browser-"));
    const dataHome = join(root, "data");
    const configHome = join(root, "config");
    const opened = join(root, "opened.txt");
    const script = join(root, "fake-browser.sh");
    mkdirSync(join(dataHome, "applications"), { recursive: true });
    mkdirSync(configHome, { recursive: true });
    writeFileSync(script, `#!/bin/sh\necho "$1" >> "${opened}"\n`);
    chmodSync(script, 0o755);
    writeFileSync(join(dataHome, "applications", "fake-browser.desktop"), [
        "[Desktop Entry]", "Type=Application", "Name=Fake browser", `Exec=${script} %u`,
        "MimeType=x-scheme-handler/http;x-scheme-handler/https;", ""].join("\n"));
    writeFileSync(join(configHome, "mimeapps.list"), [
        "[Default Applications]", "x-scheme-handler/http=fake-browser.desktop",
        "x-scheme-handler/https=fake-browser.desktop", ""].join("\n"));
    return { dataHome, configHome, opened };
}

test("window.open of a web address goes to the system browser, nothing else leaves", async () => {
    const browser = installFakeBrowser();
    const program = await startProgram({ dataHome: browser.dataHome, env: { XDG_CONFIG_HOME: browser.configHome } });
    try {
        await program.loaded();
        // As the update notice does: window.open from a click.
        await program.session.execute(`
            const button = document.createElement("button");
            button.id = "e2e-open";
            button.textContent = "open";
            button.style = "position:fixed;left:0;top:0;width:200px;height:80px;z-index:99999";
            button.onclick = () => {
                window.__opened = [window.open("file:///etc/passwd", "_blank"),
                                   window.open("http://127.0.0.1:3000/download", "_blank")].map((w) => w === null);
            };
            document.body.appendChild(button);`);
        await program.session.click("#e2e-open");
        assert.deepEqual(await program.session.execute("return window.__opened;"), [true, true],
            "no window is made for either");
        const opened = await waitFor(() => existsSync(browser.opened) && readFileSync(browser.opened, "utf8"),
            { what: "the system browser" });
        assert.equal(opened.trim(), "http://127.0.0.1:3000/download");
        assert.equal(await program.session.url(), `${LOCAL_ORIGIN}/`);
    } finally {
        await program.stop();
    }
});
