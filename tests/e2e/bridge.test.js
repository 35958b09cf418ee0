// Calls from a page of the real program through the bridge to the shell.
import { test } from "node:test";
import assert from "node:assert/strict";
import { invokeFromPage, startProgram } from "./program.js";

test("page calls reach the shell and their answers and errors come back as texts", async (t) => {
    const program = await startProgram();
    try {
        await program.loaded();
        const cases = [
            { what: "the version", name: "plugin:app|version", expected: { ok: true, value: "1.3.6" } },
            {
                what: "greet",
                name: "greet",
                args: { name: "Ann" },
                expected: { ok: true, value: "Hello, Ann! Welcome to the Brevantel counter terminal." },
            },
            {
                what: "greet without its name",
                name: "greet",
                args: {},
                expected: {
                    ok: false,
                    error: "invalid args `name` for command `greet`: command greet missing required key name",
                },
            },
            {
                what: "greet with a number for the name",
                name: "greet",
                args: { name: 7 },
                expected: {
                    ok: false,
                    error: "invalid args `name` for command `greet`: invalid type: integer `7`, expected a borrowed string",
                },
            },
            {
                what: "greet with an array, which travels as bytes",
                name: "greet",
                args: [1],
                expected: {
                    ok: false,
                    error: "invalid args `name` for command `greet`: command greet expected a value for key name but the IPC call used a bytes payload",
                },
            },
            { what: "an unknown command", name: "launch_rockets", expected: { ok: false, error: "Command launch_rockets not found" } },
            {
                what: "a service command outside the permission set",
                name: "plugin:window|set_title",
                args: { value: "x" },
                expected: { ok: false, error: "Command plugin:window|set_title not allowed by ACL" },
            },
        ];
        for (const c of cases) {
            await t.test(c.what, async () => {
                assert.deepEqual(await invokeFromPage(program, c.name, c.args), c.expected);
            });
        }
        await t.test("app.getVersion() of the bridge global", async () => {
            assert.deepEqual(
                await program.session.executeAsync("return window.__BREVANTEL__.app.getVersion();"),
                { ok: true, value: "1.3.6" });
        });
        await t.test("a function in the arguments does not leave the call hanging", async () => {
            assert.deepEqual(
                await program.session.executeAsync(
                    "return window.__BREVANTEL__.core.invoke('greet', { name: 'Bo', onDone() {}, node: document.body });"),
                { ok: true, value: "Hello, Bo! Welcome to the Brevantel counter terminal." });
        });
        // Calls up to 16 KiB are handled on the main thread, larger ones on the
        // bridge's call thread: each size gets its refusal.
        for (const padding of [0, 64 * 1024]) {
            await t.test(`arguments nested past the limit are refused and the shell still answers (padding ${padding})`, async () => {
                const answer = await program.session.executeAsync(`
                    let value = "deep";
                    for (let i = 0; i < 5000; i++) value = [value];
                    return window.__BREVANTEL__.core.invoke("greet", { name: value, padding: "x".repeat(arguments[0]) });`,
                [padding]);
                assert.deepEqual(answer, { ok: false, error: "call refused: the arguments are nested deeper than 128 levels" });
                assert.deepEqual(await invokeFromPage(program, "greet", { name: "after" }),
                    { ok: true, value: "Hello, after! Welcome to the Brevantel counter terminal." });
            });
        }
        await t.test("many parallel calls each get their own answer", async () => {
            const answer = await program.session.executeAsync(`
                const names = Array.from({ length: 200 }, (_, i) => "n" + i);
                return Promise.all(names.map((name) => window.__BREVANTEL__.core.invoke("greet", { name })))
                    .then((replies) => replies.every((reply, i) => reply.startsWith("Hello, n" + i + "!")));`);
            assert.deepEqual(answer, { ok: true, value: true });
        });
        await t.test("a 1 MB call and the small calls after it are carried out in the order they were made", async () => {
            const answer = await program.session.executeAsync(`
                const invoke = window.__BREVANTEL__.core.invoke;
                return invoke("plugin:store|load", { path: "order-check.json" }).then((rid) => Promise.all([
                    invoke("plugin:store|set", { rid, key: "k", value: "x".repeat(1 << 20) }),
                    invoke("plugin:store|set", { rid, key: "k", value: "small" }),
                    invoke("plugin:store|get", { rid, key: "k" }),
                    invoke("greet", { name: "after" }),
                ]));`);
            assert.deepEqual(answer, {
                ok: true,
                value: [null, null, ["small", true], "Hello, after! Welcome to the Brevantel counter terminal."],
            });
        });
        const rawMessages = [
            { what: "an object", script: `{ key: "guess", cmd: "close_window", args: "{}" }` },
            { what: "a text over 16 KiB", script: `"guess" + "j12:close_window{}" + " ".repeat(64 * 1024)` },
        ];
        for (const raw of rawMessages) {
            await t.test(`a raw message without the key is not carried out (${raw.what})`, async () => {
                const answer = await program.session.executeAsync(`
                    return window.webkit.messageHandlers.brevantel.postMessage(${raw.script});`);
                assert.equal(answer.ok, false);
                assert.match(answer.error, /key/);
                assert.equal(program.exited(), false);
            });
        }
    } finally {
        await program.stop();
    }
});
