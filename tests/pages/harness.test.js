// Proves the harness end to end: pages come from the packed store through the
// store server, reach the demo server cross-origin in all three call forms
// and over the event channel, and talk to the bridge stand-in.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createPageSession, installPausedClock } from "./harness/index.js";

const PROOF_PATH = "/__harness__/proof.html";

// A minimal page: the store's own jQuery and Socket.IO client, and calls made
// the way the terminal's pages make them.
function proofPage(api) {
  return `<!doctype html><html><head><title>proof</title>
<script src="/assets/js/jquery.min.js"></script>
<script src="/assets/js/socket.io.js"></script></head><body><script>
const API = ${JSON.stringify(api)};
window.results = {};
window.done = Promise.all([
  new Promise((resolve) => $.ajax({ type: "POST", url: API + "/counter/fetch_balance", data: { username: "demo1" }, dataType: "json",
    success: (env) => resolve(window.results.form = env), error: (x, status) => resolve(window.results.form = status) })),
  fetch(API + "/andarbahar/get_win_amount", { method: "POST", headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ game_id: "250001", user_name: "demo1" }) }).then((r) => r.json()).then((env) => (window.results.json = env)),
  fetch(API + "/andarbahar/get_current_game", { method: "POST" }).then((r) => r.json()).then((env) => (window.results.bare = env)),
  new Promise((resolve) => {
    const socket = io(API, { transports: ["websocket"], auth: { token: "demo-token" }, query: { group: "counter", unique_id: "demo1" } });
    socket.on("connect", () => {
      socket.emit("manual_connect", { user_id: "demo1" });
      socket.emit("heartbeat", "demo1");
      resolve(window.results.channel = "connected");
    });
    socket.on("connect_error", (e) => resolve(window.results.channel = e.message));
  }),
]);
</script></body></html>`;
}

describe("page harness", () => {
  let session;
  before(async () => (session = await createPageSession()));
  after(() => session?.close());

  it("a page from the store calls form, JSON and bare endpoints and opens the channel", async () => {
    await session.demo.reset();
    session.addFixture(PROOF_PATH, proofPage(session.demo.url));
    const { page, pageErrors } = await session.openPage(PROOF_PATH);
    await page.evaluate(() => window.done);
    const results = await page.evaluate(() => window.results);
    assert.deepEqual(pageErrors, []);
    assert.equal(results.form.extras[0].balance, 10000);
    assert.equal(results.json.extras[0].win_amount, null);
    assert.equal(typeof results.bare.extras[0].remain_time, "number");
    assert.equal(results.channel, "connected");

    const seen = (await session.demo.requests()).map((r) => [r.method, r.path, r.content_type, r.body, r.origin]);
    const origin = session.pageUrl;
    const expected = [
      ["POST", "/counter/fetch_balance", "application/x-www-form-urlencoded; charset=UTF-8", "username=demo1", origin],
      ["OPTIONS", "/andarbahar/get_win_amount", null, "", origin],
      ["POST", "/andarbahar/get_win_amount", "application/json", '{"game_id":"250001","user_name":"demo1"}', origin],
      ["POST", "/andarbahar/get_current_game", null, "", origin],
    ];
    // The three calls run side by side; each one's own order is fixed.
    assert.deepEqual([...seen].sort(), [...expected].sort());
    const preflight = seen.findIndex((r) => r[0] === "OPTIONS");
    const jsonCall = seen.findIndex((r) => r[0] === "POST" && r[1] === "/andarbahar/get_win_amount");
    assert.ok(preflight < jsonCall, "the preflight goes first");

    const events = await session.demo.waitForEvents("heartbeat");
    assert.deepEqual(events[0].args, ["demo1"]);
    const inbound = (await session.demo.events({ direction: "in" })).map((e) => [e.event, e.args]);
    assert.deepEqual(inbound, [
      ["manual_connect", [{ user_id: "demo1" }]],
      ["heartbeat", ["demo1"]],
    ]);
  });

  it("the store's scripts reach the test's demo server in place of the built address", async () => {
    const { page } = await session.openPage("/assets/js/socket.io.js");
    const text = await page.evaluate(() => fetch("/window_manager.js").then((r) => r.text()));
    assert.ok(text.includes(session.demo.url), "the API base points at the demo server");
    assert.ok(!text.includes("127.0.0.1:3000"));
  });

  it("the bridge stand-in answers like the shell and records every call, across pages", async () => {
    const { page, bridge } = await session.openPage("/assets/js/jquery.min.js", {
      bridge: { print: { reject: "printer offline" }, confirm: false, password: "s3cret" },
    });
    const first = await page.evaluate(async () => {
      const b = window.__BREVANTEL__;
      const settle = (p) => p.then((value) => ({ value }), (error) => ({ error }));
      return {
        version: await b.app.getVersion(),
        recalled: await b.core.invoke("recall_password"),
        print: await settle(b.core.invoke("print_recipt", { gameName: "andar_bahar", functionType: "bet_details", gameData: '"e30="' })),
        confirmed: await b.dialog.confirm("Print failed", { title: "Printer", kind: "error" }),
        unknown: await settle(b.core.invoke("format_disk")),
        frozen: Object.isFrozen(b),
      };
    });
    assert.deepEqual(first, {
      version: "1.3.6",
      recalled: "s3cret",
      print: { error: "printer offline" },
      confirmed: false,
      unknown: { error: "Command format_disk not found" },
      frozen: true,
    });

    bridge.setPrintOutcome({ resolve: "Child process output: ok" });
    await page.goto(`${session.pageUrl}/assets/js/socket.io.js`);
    const second = await page.evaluate(async () => {
      const b = window.__BREVANTEL__;
      await b.core.invoke("forget_password");
      return { recalled: await b.core.invoke("recall_password"), print: await b.core.invoke("print_recipt", { gameName: "lucky_card" }) };
    });
    assert.deepEqual(second, { recalled: null, print: "Child process output: ok" });
    assert.deepEqual(bridge.invokes.map((c) => c.name), [
      "recall_password", "print_recipt", "format_disk", "forget_password", "recall_password", "print_recipt",
    ]);
    assert.deepEqual(bridge.invokesOf("print_recipt")[0], { gameName: "andar_bahar", functionType: "bet_details", gameData: '"e30="' });
    assert.deepEqual(bridge.dialogs, [{ dialog: "confirm", message: "Print failed", options: { title: "Printer", kind: "error" } }]);
  });

  it("local storage given to a page is there before its first script", async () => {
    const { page } = await session.openPage("/assets/js/jquery.min.js", { localStorage: { user_name: "demo1", balance: "10000" } });
    assert.deepEqual(await page.evaluate(() => [localStorage.getItem("user_name"), localStorage.getItem("balance")]), ["demo1", "10000"]);
  });

  it("a paused clock starts exactly at its time and moves only when the test runs it", async () => {
    const start = Date.UTC(2026, 0, 5, 10, 30, 0);
    session.addFixture("/__harness__/clock.html", "<!doctype html><script>window.loadedAt = Date.now();</script>");
    const { page } = await session.openPage("/__harness__/clock.html", { pausedClockAt: start });
    assert.equal(await page.evaluate(() => window.loadedAt), start);
    await new Promise((r) => setTimeout(r, 1200)); // real time passes, the page's does not
    assert.equal(await page.evaluate(() => Date.now()), start);
    await page.clock.runFor(2500);
    assert.equal(await page.evaluate(() => Date.now()), start + 2500);
  });

  it("a paused clock is refused once the context has a page open", async () => {
    const { context } = await session.openPage(undefined);
    await assert.rejects(installPausedClock(context, Date.now()), /before the context opens a page/);
  });
});

describe("the browser the harness starts", () => {
  let folder;
  let session;
  const previous = process.env.CHROMIUM;
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), "harness-chromium-"));
    // A browser that notes each start, then runs Debian's build.
    const wrapper = join(folder, "chromium");
    writeFileSync(wrapper, `#!/bin/sh\necho started >> "${join(folder, "starts")}"\nexec /usr/bin/chromium "$@"\n`);
    chmodSync(wrapper, 0o755);
    process.env.CHROMIUM = wrapper;
    session = await createPageSession();
  });
  after(async () => {
    await session?.close();
    if (previous === undefined) delete process.env.CHROMIUM;
    else process.env.CHROMIUM = previous;
    rmSync(folder, { recursive: true, force: true });
  });

  it("is the one CHROMIUM names, for the shared browser and for a kept profile", async () => {
    const { page } = await session.openPage(undefined, { profileDir: join(folder, "profile") });
    assert.equal(await page.evaluate(() => 1 + 1), 2);
    assert.equal(readFileSync(join(folder, "starts"), "utf8"), "started\nstarted\n");
  });
});
