// The login page in the real program against the demo game server: versions,
// the remembered login kept in the keyring, and the close button.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { newDataHome, startProgram } from "./program.js";
import { startDemoServer } from "./demo-server.js";
import { logInToAndarBahar, loginPageReady } from "./login-steps.js";

const IDENTIFIER = "com.brevantel.app";

function keyringPassword() {
    try {
        return execFileSync("secret-tool", ["lookup", "target", IDENTIFIER], { encoding: "utf8" });
    } catch {
        return null;
    }
}

function clearKeyring() {
    try {
        execFileSync("secret-tool", ["clear", "target", IDENTIFIER]);
    } catch {
        // nothing stored
    }
}

test("the login page shows the server's and the running version", async () => {
    const server = await startDemoServer();
    let program;
    try {
        program = await startProgram();
        await loginPageReady(program);
        const shown = await program.session.execute(
            "return [...document.querySelectorAll('.server_version, .running_version')].map((e) => e.parentElement.textContent.trim());");
        assert.deepEqual(shown, ["Server Version : 1.3.6", "Running Version : 1.3.6"]);
        assert.equal(await program.session.execute("return $('#click_login').prop('disabled');"), false,
            "equal versions leave the login button on");
    } finally {
        await program?.stop();
        await server.stop();
    }
});

test("Remember Me keeps the password in the keyring only and fills the fields after a restart", async () => {
    clearKeyring();
    const server = await startDemoServer();
    try {
        await rememberAndRestart();
    } finally {
        await server.stop();
        clearKeyring();
    }
});

async function rememberAndRestart() {
    const dataHome = newDataHome();
    const first = await startProgram({ dataHome });
    try {
        await logInToAndarBahar(first, "demo1", "demo1pass", { remember: true });
        assert.equal(keyringPassword(), "demo1pass");
        const stored = await first.session.execute(
            "return Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)]);");
        assert.ok(!stored.some(([, value]) => String(value).includes("demo1pass")),
            `no password in local storage: ${JSON.stringify(stored)}`);
        assert.ok(stored.some(([k, v]) => k === "username_save" && v === "demo1"));
        await first.session.execute("setTimeout(() => window.__BREVANTEL__.core.invoke('close_window'), 100);");
        assert.equal(await first.exitCode(), 0);
    } finally {
        await first.stop();
    }

    const second = await startProgram({ dataHome });
    try {
        await loginPageReady(second);
        const fields = await second.session.waitInPage(
            "const u = $('#username').val(), p = $('#password').val(); return u && p && [u, p];",
            { what: "the remembered login in the fields" });
        assert.deepEqual(fields, ["demo1", "demo1pass"]);
    } finally {
        await second.stop();
    }
}

test("the close button ends the program with exit code 0", async () => {
    const server = await startDemoServer();
    let program;
    try {
        program = await startProgram();
        await loginPageReady(program);
        // The window goes away while the driver still answers the click, so
        // the click may report an error; the exit code tells what happened.
        const clickError = await program.session.click("#close_btn").then(() => null, (error) => error);
        assert.equal(await program.exitCode(), 0, clickError ? String(clickError.message) : undefined);
    } finally {
        await program?.stop();
        await server.stop();
    }
});
