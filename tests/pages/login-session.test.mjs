// Login: the request, the session it leaves in local storage, the route to the
// first game page and the texts shown when something fails.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  useLoginSession, envelope, answer, waitFor, labelText, consoleTexts, localStorageOf, fillLogin, callsAnswered, bridgeFlushed,
  LOGIN_PATH, PERMISSION_PATH, DROPPED, SESSION_KEYS, sessionOf, versionsShown,
} from "./login-helpers.mjs";

const ctx = useLoginSession();
const FORM = "application/x-www-form-urlencoded; charset=UTF-8";
const posts = async (demo) => (await demo.requests()).filter((r) => r.method === "POST").map((r) => [r.path, r.content_type, r.body]);

const demoOperators = [
  { username: "demo1", password: "demo1pass", target: "/Andarbahar/game.html",
    session: { user_id: "17", user_name: "demo1", balance: "10000", comision_percentage: "4", version: "1.3.6" } },
  { username: "demo2", password: "demo2pass", target: "/game/game.html",
    session: { user_id: "18", user_name: "demo2", balance: "5000", comision_percentage: "3.5", version: "1.3.6" } },
];

for (const c of demoOperators) {
  test(`demo operator ${c.username} logs in and is sent to ${c.target}`, async () => {
    const { demo } = ctx.session;
    const { page, pageErrors } = await ctx.open("/");
    await fillLogin(page, c.username, c.password);
    assert.deepEqual(pageErrors, [], "the login page loads cleanly from the store");
    await page.click("#click_login");
    await page.waitForURL(`**${c.target}`);
    assert.deepEqual(await sessionOf(page), c.session);
    const { operators } = await demo.state();
    const fingerprint = operators.find((o) => o.username === c.username).fingerprint;
    assert.match(fingerprint, /^[0-9a-f]{32}$/);
    const sent = await posts(demo);
    assert.deepEqual(sent.slice(0, 3), [
      ["/andarbahar/get_current_version", null, ""],
      [LOGIN_PATH, FORM, `username=${c.username}&password=${c.password}&fingerprint=${fingerprint}&os=windows`],
      [PERMISSION_PATH, FORM, `user_name=${c.username}&game=andar_bahar`],
    ]);
  });
}

test("the session holds exactly the five keys as texts and never a password", async () => {
  const { demo } = ctx.session;
  await answer(demo, "counter/login2", { envelope: envelope("success", "ok", [{
    id: 42, username: "Counter-7", balance: 1500.5, comision_percentage: 2.5, version: 3, password: "hash-from-server", token: "x",
  }]) });
  await answer(demo, "andarbahar/get_game_granted", { envelope: envelope("success", "ok", [{ isGranted: true }]) });
  const { page } = await ctx.open("/");
  await fillLogin(page, "counter-7 ", "p&ss=wörd");
  await page.click("#click_login");
  await page.waitForURL("**/Andarbahar/game.html");

  const [login] = await demo.requests({ path: LOGIN_PATH });
  const form = new URLSearchParams(login.body);
  assert.deepEqual([...form.keys()], ["username", "password", "fingerprint", "os"]);
  assert.equal(form.get("username"), "counter-7 ", "typed text, not trimmed");
  assert.equal(form.get("password"), "p&ss=wörd");
  const [permission] = await demo.requests({ path: PERMISSION_PATH });
  assert.equal(permission.body, "user_name=Counter-7&game=andar_bahar", "the server's user name is asked for");

  const stored = await localStorageOf(page);
  assert.deepEqual(await sessionOf(page), { user_id: "42", user_name: "Counter-7", balance: "1500.5", comision_percentage: "2.5", version: "3" });
  for (const value of Object.values(stored)) {
    assert.ok(!value.includes("p&ss") && !value.includes("hash-from-server"), "no password in local storage");
  }
});

test("the fingerprint is taken afresh at every press and stays the same", async () => {
  const { demo } = ctx.session;
  const { page } = await ctx.open("/");
  await fillLogin(page, "demo1", "bad");
  await page.click("#click_login");
  await waitFor(async () => (await labelText(page)) === "Invalid username or password", "refusal");
  await page.click("#click_login");
  const logins = await demo.waitForRequests(LOGIN_PATH, 2);
  const [first, second] = logins.map((r) => new URLSearchParams(r.body).get("fingerprint"));
  assert.match(first, /^[0-9a-f]{32}$/);
  assert.equal(first, second);
});

test("the fingerprint library is loaded at the first press, not with the page, and once", async () => {
  const { page } = await ctx.open(undefined);
  const loads = [];
  page.on("request", (request) => {
    if (new URL(request.url()).pathname === "/fingerprintJs.js") loads.push(request.url());
  });
  await page.goto(`${ctx.session.pageUrl}/`);
  await versionsShown(page);
  assert.deepEqual(loads, []);
  await fillLogin(page, "demo1", "bad");
  await page.click("#click_login");
  await waitFor(async () => (await labelText(page)) === "Invalid username or password", "first refusal");
  await page.evaluate(() => $("#login_log_lbl").text(""));
  await page.click("#click_login");
  await waitFor(async () => (await labelText(page)) === "Invalid username or password", "second refusal");
  assert.equal(loads.length, 1);
});

const routeCases = [
  { isGranted: true, target: "/Andarbahar/game.html" },
  { isGranted: 1, target: "/Andarbahar/game.html" },
  { isGranted: false, target: "/game/game.html" },
  { isGranted: 0, target: "/game/game.html" },
  { isGranted: null, target: "/game/game.html" },
  { isGranted: "", target: "/game/game.html" },
];

for (const c of routeCases) {
  test(`route after login: isGranted ${JSON.stringify(c.isGranted)} opens ${c.target}`, async () => {
    const { demo } = ctx.session;
    await answer(demo, "andarbahar/get_game_granted", { envelope: envelope("failed", "whatever", [{ isGranted: c.isGranted }]) });
    const { page } = await ctx.open("/");
    await fillLogin(page, "demo1", "demo1pass");
    await page.click("#click_login");
    await page.waitForURL(`**${c.target}`);
    assert.equal((await demo.requests({ path: PERMISSION_PATH })).length, 1, "no further permission asked");
  });
}

const permissionFailures = [
  { name: "no connection", reply: DROPPED },
  { name: "status 500", reply: { status: 500, envelope: envelope("success", "", [{ isGranted: true }]) } },
  { name: "no record", reply: { envelope: envelope("success", "", []) } },
];

for (const c of permissionFailures) {
  test(`permission request fails (${c.name}): label shown, session kept, page stays`, async () => {
    await answer(ctx.session.demo, "andarbahar/get_game_granted", c.reply);
    const opened = await ctx.open("/");
    const { page } = opened;
    await fillLogin(page, "demo1", "demo1pass");
    await page.click("#click_login");
    await waitFor(async () => (await labelText(page)) === "Something went wrong. Please try again.", "label");
    assert.ok(consoleTexts(opened).some((m) => m.startsWith("Permission check failed:")));
    assert.equal(new URL(page.url()).pathname, "/");
    assert.deepEqual(Object.keys(await localStorageOf(page)).sort(), SESSION_KEYS, "the session and nothing else");
  });
}

const PREVIOUS = { user_id: "1", user_name: "EARLIER", balance: "10", comision_percentage: "0", version: "1.3.6" };
const loginFailures = [
  { name: "another status", reply: { envelope: envelope("failed", "Invalid credentials", []) }, label: "Invalid credentials" },
  { name: "success without a record", reply: { envelope: envelope("success", "ok", []) }, label: "" },
  { name: "no connection", reply: DROPPED, label: "" },
  { name: "status 500", reply: { status: 500, envelope: envelope("success", "ok", [{ id: 9, username: "X" }]) }, label: "" },
  { name: "HTML body", reply: { body: "<p>oops</p>", content_type: "text/html" }, label: "" },
];

for (const c of loginFailures) {
  test(`login fails (${c.name}): nothing stored, the previous session stays`, async () => {
    const { demo } = ctx.session;
    await answer(demo, "counter/login2", c.reply);
    const { page, bridge } = await ctx.open("/", { localStorage: PREVIOUS });
    await fillLogin(page, "demo1", "demo1pass");
    await page.click("#click_login");
    await demo.waitForRequests(LOGIN_PATH);
    await callsAnswered(page);
    await bridgeFlushed(page);
    assert.equal(await labelText(page), c.label);
    assert.deepEqual(await localStorageOf(page), PREVIOUS);
    assert.deepEqual(await demo.requests({ path: PERMISSION_PATH }), []);
    assert.deepEqual(bridge.invokes.map((i) => i.name).filter((n) => n !== "recall_password"), []);
  });
}

const fieldCases = [
  { name: "both empty", username: "", password: "", sent: false },
  { name: "only the user name", username: "demo1", password: "", sent: true },
  { name: "only the password", username: "", password: "pw", sent: true },
  { name: "spaces count as text", username: " ", password: "", sent: true },
];

for (const c of fieldCases) {
  test(`fields: ${c.name}`, async () => {
    const { demo } = ctx.session;
    const { page } = await ctx.open("/");
    await fillLogin(page, c.username, c.password);
    await page.click("#click_login");
    const expected = c.sent ? "Invalid username or password" : "Please Enter your username and password.";
    await waitFor(async () => (await labelText(page)) === expected, `label "${expected}"`);
    const logins = await demo.requests({ path: LOGIN_PATH });
    assert.equal(logins.length, c.sent ? 1 : 0);
    if (c.sent) assert.equal(new URLSearchParams(logins[0].body).get("password"), c.password);
  });
}

test("Enter in a field does not log in", async () => {
  const { page } = await ctx.open("/");
  await fillLogin(page, "demo1", "bad");
  await page.press("#password", "Enter");
  await page.press("#username", "Enter");
  // A press of the button afterwards: a login started by Enter would have
  // gone out before its request and been answered with it.
  await page.click("#click_login");
  await waitFor(async () => (await labelText(page)) === "Invalid username or password", "refusal of the button's login");
  await callsAnswered(page);
  assert.equal((await ctx.session.demo.requests({ path: LOGIN_PATH })).length, 1);
});

test("a login refused with markup in its message shows the literal text", async () => {
  const markup = "<b>Blocked</b> <script>window.__injected=1</script>";
  await answer(ctx.session.demo, "counter/login2", { envelope: envelope("failed", markup, []) });
  const { page } = await ctx.open("/");
  await fillLogin(page, "demo1", "demo1pass");
  await page.click("#click_login");
  await waitFor(async () => (await labelText(page)) === markup, "literal label");
  assert.equal(await page.locator("#login_log_lbl *").count(), 0);
  assert.equal(await page.evaluate(() => window.__injected), undefined);
});
