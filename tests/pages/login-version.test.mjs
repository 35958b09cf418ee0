// The version gate of the login page: the notice, its cross, and the login
// button switched off; the texts shown when the version query fails.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  useLoginSession, envelope, answer, waitFor, labelText, consoleTexts, fillLogin, versionsShown,
  loginButtonTakesClicks, callsAnswered, VERSION_PATH, LOGIN_PATH, DROPPED,
} from "./login-helpers.mjs";

const ctx = useLoginSession();
const VERSION = "andarbahar/get_current_version";

test("the version query is a form call without keys, joined to the base URL with one slash", async () => {
  const { page } = await ctx.open("/");
  await versionsShown(page);
  const [query] = await ctx.session.demo.requests({ path: VERSION_PATH });
  assert.equal(query.method, "POST");
  assert.equal(query.body, "");
  assert.equal(query.content_type, null);
  assert.equal(await page.locator(".server_version").textContent(), "1.3.6");
  assert.equal(await page.locator(".running_version").textContent(), "1.3.6");
});

const gateCases = [
  { name: "equal versions", record: { version: "1.3.6", is_strickt_update: "true" }, notice: false },
  { name: "newer server, strict", record: { version: "1.3.7", is_strickt_update: "true" }, notice: true, cross: false },
  { name: "older server, not strict", record: { version: "1.3.5", is_strickt_update: "false" }, notice: true, cross: true },
  { name: "flag missing", record: { version: "2.0.0" }, notice: true, cross: true },
  { name: "flag as JSON true", record: { version: "2.0.0", is_strickt_update: true }, notice: true, cross: true },
  { name: "same digits with a space", record: { version: "1.3.6 ", is_strickt_update: "true" }, notice: true, cross: false },
];

for (const c of gateCases) {
  test(`version gate: ${c.name}`, async () => {
    const { demo } = ctx.session;
    await answer(demo, VERSION, { envelope: envelope("success", "ok", [c.record]) });
    const { page } = await ctx.open("/");
    await versionsShown(page);
    assert.equal(await page.locator(".server_version").textContent(), c.record.version);
    assert.equal(await page.locator(".UpdateModal").isVisible(), c.notice);
    await fillLogin(page, "demo1", "demo1pass");
    if (!c.notice) {
      await page.click("#click_login");
      await page.waitForURL("**/Andarbahar/game.html");
      return;
    }
    assert.equal(await page.locator("#UpdateModalCrossButton").isVisible(), c.cross);
    if (c.cross) {
      await page.click("#UpdateModalCrossButton");
      assert.equal(await page.locator(".UpdateModal").isVisible(), false);
    }
    // The button stays off after the cross too: a click sends nothing.
    assert.equal(await loginButtonTakesClicks(page), false);
    await page.click("#click_login", { force: true });
    // The login as the button runs it, awaited to its end: a login the click
    // started would be ahead of it on the same steps.
    await page.evaluate(() => log_in());
    await callsAnswered(page);
    assert.deepEqual(await demo.requests({ path: LOGIN_PATH }), []);
  });
}

test("a gated login button is disabled: Tab and Enter do nothing, nor does a direct log_in", async () => {
  const { demo } = ctx.session;
  await answer(demo, VERSION, { envelope: envelope("success", "ok", [{ version: "1.3.7", is_strickt_update: "false" }]) });
  const { page } = await ctx.open("/");
  await page.locator(".UpdateModal").waitFor();
  await page.click("#UpdateModalCrossButton");
  await fillLogin(page, "demo1", "demo1pass");
  assert.equal(await page.locator("#click_login").isDisabled(), true);
  await page.focus("#password");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await page.keyboard.press("Space");
  // Awaited to its end: a login it let through would have been answered.
  await page.evaluate(() => log_in());
  await callsAnswered(page);
  assert.deepEqual(await demo.requests({ path: LOGIN_PATH }), []);
  assert.match(page.url(), /\/$/);
});

test("a strict update set on the demo server locks the login", async () => {
  await ctx.session.demo.settings({ version: "1.4.0", is_strickt_update: "true" });
  const { page } = await ctx.open("/");
  await page.locator(".UpdateModal").waitFor();
  assert.equal(await page.locator("#UpdateModalCrossButton").isVisible(), false);
  assert.equal(await page.locator(".server_version").textContent(), "1.4.0");
  assert.equal(await loginButtonTakesClicks(page), false);
});

test("Update Now opens the download page and leaves the notice open", async () => {
  const { demo } = ctx.session;
  await answer(demo, VERSION, { envelope: envelope("success", "ok", [{ version: "9", is_strickt_update: "true" }]) });
  const { page, context } = await ctx.open("/");
  await page.locator(".UpdateModal").waitFor();
  await Promise.all([context.waitForEvent("page"), page.click(".UpdateButton")]);
  await demo.waitForRequests("/download");
  assert.equal(await page.locator(".UpdateModal").isVisible(), true);
});

const FAILED = "Failed to fetch server version No Singnal!.";
const failureCases = [
  { name: "no connection", reply: DROPPED, label: FAILED },
  { name: "status 500", reply: { status: 500, envelope: envelope("success", "ok", [{ version: "1.3.6" }]) }, label: FAILED },
  { name: "HTML body", reply: { body: "<html>maintenance</html>", content_type: "text/html" }, label: FAILED },
  { name: "JSON that is no envelope", reply: { body: "null", content_type: "application/json" }, label: FAILED },
  { name: "another status", reply: { envelope: envelope("failed", "Server under maintenance", []) }, label: "Server under maintenance" },
];

for (const c of failureCases) {
  test(`version query fails: ${c.name}`, async () => {
    await answer(ctx.session.demo, VERSION, c.reply);
    const { page, bridge } = await ctx.open("/");
    await waitFor(async () => (await labelText(page)) === c.label, `label "${c.label}"`);
    assert.equal(await page.locator(".running_version").textContent(), "");
    assert.equal(await page.locator(".UpdateModal").isVisible(), false);
    assert.deepEqual(bridge.appCalls, [], "running version not asked");
    // The login stays open.
    await fillLogin(page, "demo1", "demo1pass");
    await page.click("#click_login");
    await page.waitForURL("**/Andarbahar/game.html");
  });
}

test("a failing running-version query only reaches the console", async () => {
  const opened = await ctx.open("/", { bridge: { version: { reject: "no app service" } } });
  const { page } = opened;
  await waitFor(() => consoleTexts(opened).some((m) => m.startsWith("Error getting version:")), "console line");
  assert.equal(await page.locator(".server_version").textContent(), "1.3.6");
  assert.equal(await page.locator(".running_version").textContent(), "");
  assert.equal(await labelText(page), "");
  assert.equal(await loginButtonTakesClicks(page), true);
});

test("server texts are shown as text, never as markup", async () => {
  const markup = '<img src=x onerror="window.__injected=1"><b>bold</b>';
  await answer(ctx.session.demo, VERSION, { envelope: envelope("failed", markup, []) });
  const { page } = await ctx.open("/");
  await waitFor(async () => (await labelText(page)) === markup, "literal label");
  assert.equal(await page.locator("#login_log_lbl *").count(), 0);
  assert.equal(await page.evaluate(() => window.__injected), undefined);
});
