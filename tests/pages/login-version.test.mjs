// The version gate of the login page: the notice, its cross, and the login
// button switched off; the texts shown when the version query fails.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { openLogin, closeBrowser, envelope, json, waitFor, labelText, fillLogin } from "./login-fixture.mjs";

after(closeBrowser);

const versionAnswer = (record) => () => json(envelope("success", "ok", [record]));
const loginRequests = (world) => world.requests.filter((r) => r.endpoint === "counter/login2");

test("the version query is a form call without keys under the base URL", async () => {
  const { page, world, close } = await openLogin();
  await waitFor(async () => (await page.locator(".running_version").textContent()) === "1.3.6", "running version");
  const [query] = world.requests;
  assert.equal(query.url, "http://game.test/andarbahar/get_current_version");
  assert.equal(query.method, "POST");
  assert.equal(query.body, "");
  assert.equal(query.contentType, undefined);
  await close();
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
    const { page, world, close } = await openLogin({ answers: { "andarbahar/get_current_version": versionAnswer(c.record) } });
    await waitFor(async () => (await page.locator(".running_version").textContent()) === "1.3.6", "running version");
    assert.equal(await page.locator(".server_version").textContent(), c.record.version);
    assert.equal(await page.locator(".UpdateModal").isVisible(), c.notice);
    if (!c.notice) {
      await fillLogin(page, "op1", "pw");
      await page.click("#click_login");
      await page.waitForURL("**/Andarbahar/game.html");
      return close();
    }
    assert.equal(await page.locator("#UpdateModalCrossButton").isVisible(), c.cross);
    if (c.cross) {
      await page.click("#UpdateModalCrossButton");
      assert.equal(await page.locator(".UpdateModal").isVisible(), false);
    }
    // The button stays off after the cross too: a click sends nothing.
    assert.equal(await page.locator("#click_login").evaluate((e) => getComputedStyle(e).pointerEvents), "none");
    await fillLogin(page, "op1", "pw");
    await page.click("#click_login", { force: true });
    await page.waitForTimeout(300);
    assert.deepEqual(loginRequests(world), []);
    await close();
  });
}

test("Update Now opens the download page and leaves the notice open", async () => {
  const { page, context, world, close } = await openLogin({ answers: { "andarbahar/get_current_version": versionAnswer({ version: "9", is_strickt_update: "true" }) } });
  await page.locator(".UpdateModal").waitFor();
  await Promise.all([context.waitForEvent("page"), page.click(".UpdateButton")]);
  await waitFor(() => world.requests.some((r) => r.method === "GET" && r.url === "http://game.test/download"), "download page request");
  assert.equal(await page.locator(".UpdateModal").isVisible(), true);
  await close();
});

const failureCases = [
  { name: "no connection", answer: () => "abort", label: "Failed to fetch server version No Singnal!." },
  { name: "status 500", answer: () => json(envelope("success", "ok", [{ version: "1.3.6" }]), 500), label: "Failed to fetch server version No Singnal!." },
  { name: "HTML body", answer: () => ({ status: 200, contentType: "text/html", body: "<html>maintenance</html>" }), label: "Failed to fetch server version No Singnal!." },
  { name: "JSON that is no envelope", answer: () => json(null), label: "Failed to fetch server version No Singnal!." },
  { name: "another status", answer: () => json(envelope("failed", "Server under maintenance", [])), label: "Server under maintenance" },
];

for (const c of failureCases) {
  test(`version query fails: ${c.name}`, async () => {
    const { page, world, close } = await openLogin({ answers: { "andarbahar/get_current_version": c.answer } });
    await waitFor(async () => (await labelText(page)) === c.label, `label "${c.label}"`);
    assert.equal(await page.locator(".running_version").textContent(), "");
    assert.equal(await page.locator(".UpdateModal").isVisible(), false);
    assert.ok(!world.commands.some((cmd) => cmd.name === "get_version"), "running version not asked");
    // The login stays open.
    await fillLogin(page, "op1", "pw");
    await page.click("#click_login");
    await page.waitForURL("**/Andarbahar/game.html");
    await close();
  });
}

test("a failing running-version query only reaches the console", async () => {
  const { page, world, close } = await openLogin({ runningVersion: null });
  await waitFor(() => world.console.some((m) => m.startsWith("Error getting version:")), "console line");
  assert.equal(await page.locator(".server_version").textContent(), "1.3.6");
  assert.equal(await page.locator(".running_version").textContent(), "");
  assert.equal(await labelText(page), "");
  assert.equal(await page.locator("#click_login").evaluate((e) => getComputedStyle(e).pointerEvents), "auto");
  await close();
});

test("server texts are shown as text, never as markup", async () => {
  const markup = '<img src=x onerror="window.__injected=1"><b>bold</b>';
  const { page, close } = await openLogin({
    answers: { "andarbahar/get_current_version": () => json(envelope("failed", markup, [])) },
  });
  await waitFor(async () => (await labelText(page)) === markup, "literal label");
  assert.equal(await page.locator("#login_log_lbl *").count(), 0);
  assert.equal(await page.evaluate(() => window.__injected), undefined);
  await close();
});
