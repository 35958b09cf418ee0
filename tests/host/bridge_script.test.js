// The shell's page-side bridge script, run in a bare script context with a
// stand-in for WebKit's message handler.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import vm from "node:vm";

const bridgeSource = readFileSync(
    new URL("../../native/src/platform/gtk/scripts/bridge.js", import.meta.url), "utf8");
const dialogSource = readFileSync(
    new URL("../../native/src/platform/gtk/scripts/dialog_boxes.js", import.meta.url), "utf8");

const KEY = "k3y";

// The shell's reading of one message text (see page_message.h).
function decodeMessage(text) {
    assert.equal(typeof text, "string");
    assert.ok(text.startsWith(KEY));
    const rest = text.slice(KEY.length);
    const colon = rest.indexOf(":");
    const length = Number(rest.slice(1, colon));
    return {
        key: KEY,
        cmd: rest.slice(colon + 1, colon + 1 + length),
        args: rest.slice(colon + 1 + length),
        bytes: rest[0] === "b",
    };
}

// A page: the bridge script runs first, as the shell injects it. `answer`
// decides each message's reply: a value resolves, a thrown Error rejects.
// `onRetry` runs after each retry of the bridge's wait for the transport.
function makePage({ withTransport = true, answer = () => '"ok"', onRetry = () => {} } = {}) {
    const sent = [];
    const page = {
        sent,
        installTransport() {
            context.webkit = {
                messageHandlers: {
                    brevantel: {
                        postMessage(text) {
                            const message = decodeMessage(text);
                            sent.push(message);
                            return new Promise((resolve) => resolve(answer(message)));
                        },
                    },
                },
            };
        },
    };
    const retrying = (callback, ms) => setInterval(() => { callback(); onRetry(); }, ms);
    const context = vm.createContext({ setInterval: retrying, clearInterval, console, Promise });
    context.window = context;
    if (withTransport) {
        page.installTransport();
    }
    vm.runInContext(`${bridgeSource}(${JSON.stringify(KEY)}, "brevantel");`, context);
    vm.runInContext(dialogSource, context);
    page.window = context;
    page.bridge = context.__BREVANTEL__;
    return page;
}

test("a call carries the key, the name and the arguments as JSON text", async () => {
    const page = makePage({ answer: (m) => JSON.stringify(`Hello, ${JSON.parse(m.args).name}!`) });
    assert.equal(await page.bridge.core.invoke("greet", { name: "Ann" }), "Hello, Ann!");
    assert.deepEqual(JSON.parse(JSON.stringify(page.sent)),
        [{ key: KEY, cmd: "greet", args: '{"name":"Ann"}', bytes: false }]);
});

test("arguments WebKit cannot carry never leave a call unsettled", async (t) => {
    const cases = [
        { what: "no arguments", args: undefined, sent: "{}" },
        { what: "a function inside", args: { name: "a", callback() {} }, sent: '{"name":"a"}' },
        { what: "a symbol inside", args: { s: Symbol("x"), n: 1 }, sent: '{"n":1}' },
        { what: "a byte array", args: new Uint8Array([1, 2, 255]), sent: "[1,2,255]", bytes: true },
        { what: "a byte view inside", args: { data: new Uint8Array([7]).subarray(0, 1) }, sent: '{"data":[7]}' },
        { what: "a plain array, sent as bytes", args: [1, 0, 255], sent: "[1,0,255]", bytes: true },
        { what: "an empty array, sent as bytes", args: [], sent: "[]", bytes: true },
        { what: "an array inside an object", args: { list: [1, "a"] }, sent: '{"list":[1,"a"]}' },
    ];
    for (const c of cases) {
        await t.test(c.what, async () => {
            const page = makePage();
            assert.equal(await page.bridge.core.invoke("x", c.args), "ok");
            assert.equal(page.sent[0].args, c.sent);
            assert.equal(page.sent[0].bytes, Boolean(c.bytes));
        });
    }
    const unserialisable = [
        { what: "a cycle", make: () => { const o = {}; o.self = o; return o; } },
        { what: "a BigInt", make: () => ({ n: 10n }) },
        { what: "an array with a text, which no byte can carry", make: () => [1, "a"] },
        { what: "an array with a number above 255", make: () => [256] },
        { what: "an array with a hole", make: () => [1, , 3] },
    ];
    for (const c of unserialisable) {
        await t.test(c.what, async () => {
            const page = makePage();
            const error = await page.bridge.core.invoke("x", c.make()).then(() => null, (e) => e);
            assert.equal(typeof error, "string", "the rejection is the error's text");
            assert.ok(error.length > 0);
            assert.equal(page.sent.length, 0, "nothing is sent");
        });
    }
});

test("a rejection reaches the page as the decoded error text", async (t) => {
    const cases = [
        { what: "a JSON string", error: '"Command nope not found"', expected: "Command nope not found" },
        { what: "a JSON object", error: '{"code":3}', expected: { code: 3 } },
        { what: "text that is not JSON", error: "plain words", expected: "plain words" },
    ];
    for (const c of cases) {
        await t.test(c.what, async () => {
            const page = makePage({ answer: () => { throw new Error(c.error); } });
            const error = await page.bridge.core.invoke("nope").then(() => assert.fail("resolved"), (e) => e);
            assert.deepEqual(JSON.parse(JSON.stringify(error)), c.expected);
        });
    }
});

test("calls before the transport exists wait and go out in order", async () => {
    let retried = () => {};
    const retry = () => new Promise((resolve) => (retried = resolve));
    const page = makePage({ withTransport: false, answer: (m) => JSON.stringify(m.cmd), onRetry: () => retried() });
    const first = page.bridge.core.invoke("first");
    const second = page.bridge.core.invoke("second");
    // Two retries find no transport, and the calls must still be waiting.
    const settled = Promise.race([first, second].map((call) => call.then(() => "settled", () => "settled")));
    const waited = retry().then(retry).then(() => "waiting");
    assert.equal(await Promise.race([settled, waited]), "waiting", "a call settled before the transport existed");
    page.installTransport();
    // A call made now must not overtake the waiting ones.
    const third = page.bridge.core.invoke("third");
    assert.deepEqual(await Promise.all([first, second, third]), ["first", "second", "third"]);
    assert.deepEqual(page.sent.map((m) => m.cmd), ["first", "second", "third"]);
});

test("replies in any order settle their own calls", async () => {
    const releases = [];
    const page = makePage({
        answer: (m) => new Promise((resolve) => releases.push(() => resolve(JSON.stringify(m.cmd)))),
    });
    const calls = ["a", "b", "c"].map((name) => page.bridge.core.invoke(name));
    await new Promise((r) => setTimeout(r, 0));
    releases.reverse().forEach((release) => release());
    assert.deepEqual(await Promise.all(calls), ["a", "b", "c"]);
});

test("the app namespace asks the app service", async () => {
    const page = makePage({ answer: (m) => ({ "plugin:app|version": '"1.3.6"', "plugin:app|name": '"brevantel"' })[m.cmd] });
    assert.equal(await page.bridge.app.getVersion(), "1.3.6");
    assert.equal(await page.bridge.app.getName(), "brevantel");
});

test("the bridge global cannot be replaced by a page", () => {
    const page = makePage();
    vm.runInContext("window.__BREVANTEL__ = { core: { invoke() { return 'forged'; } } };", page.window);
    assert.equal(page.window.__BREVANTEL__, page.bridge);
});

test("alert returns at once and confirm returns a promise of the answer", async () => {
    const page = makePage({ answer: (m) => (m.cmd === "plugin:dialog|confirm" ? "false" : "null") });
    assert.equal(page.window.alert("Paper out"), undefined);
    const answer = page.window.confirm("Print again?");
    assert.ok(answer instanceof page.window.Promise || typeof answer.then === "function");
    assert.equal(await answer, false);
    assert.deepEqual(page.sent.map((m) => [m.cmd, JSON.parse(m.args)]), [
        ["plugin:dialog|message", { message: "Paper out" }],
        ["plugin:dialog|confirm", { message: "Print again?" }],
    ]);
});
