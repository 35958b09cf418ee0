// Login: the request, the session it leaves in local storage, the route to the
// first game page and the texts shown when something fails.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { openLogin, closeBrowser, envelope, json, waitFor, labelText, localStorageOf, fillLogin } from "./login-fixture.mjs";

after(closeBrowser);

const SESSION_KEYS = ["balance", "comision_percentage", "user_id", "user_name", "version"];
const of = (world, endpoint) => world.requests.filter((r) => r.endpoint === endpoint);

test("a successful login sends the form in order and stores exactly the session, never a password", async () => {
  const { page, world, close } = await openLogin({
    answers: {
      "counter/login2": () => json(envelope("success", "ok", [{
        id: 42, username: "Counter-7", balance: 1500.5, comision_percentage: 2.5, version: 3, password: "hash-from-server", token: "x",
      }])),
    },
  });
  await fillLogin(page, "counter-7 ", "p&ss=wörd");
  await page.click("#click_login");
  await page.waitForURL("**/Andarbahar/game.html");

  const [login] = of(world, "counter/login2");
  assert.equal(login.url, "http://game.test/counter/login2");
  assert.match(login.contentType, /^application\/x-www-form-urlencoded/);
  assert.deepEqual([...login.form.keys()], ["username", "password", "fingerprint", "os"]);
  assert.equal(login.form.get("username"), "counter-7 ", "typed text, not trimmed");
  assert.equal(login.form.get("password"), "p&ss=wörd");
  assert.match(login.form.get("fingerprint"), /^[0-9a-f]{32}$/);
  assert.equal(login.form.get("os"), "windows");

  const [permission] = of(world, "andarbahar/get_game_granted");
  assert.equal(permission.body, "user_name=Counter-7&game=andar_bahar", "the server's user name is asked for");

  const stored = await localStorageOf(page);
  assert.deepEqual(stored, { user_id: "42", user_name: "Counter-7", balance: "1500.5", comision_percentage: "2.5", version: "3" });
  for (const value of Object.values(stored)) {
    assert.ok(!value.includes("p&ss") && !value.includes("hash-from-server"), "no password in local storage");
  }
  await close();
});

test("the fingerprint is the same at every press and taken afresh", async () => {
  const { page, world, close } = await openLogin({ answers: { "counter/login2": () => json(envelope("failed", "Wrong password", [])) } });
  await fillLogin(page, "op1", "bad");
  await page.click("#click_login");
  await waitFor(async () => (await labelText(page)) === "Wrong password", "refusal");
  await page.click("#click_login");
  await waitFor(() => of(world, "counter/login2").length === 2, "second login");
  const [first, second] = of(world, "counter/login2").map((r) => r.form.get("fingerprint"));
  assert.equal(first, second);
  await close();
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
    const { page, world, close } = await openLogin({
      answers: { "andarbahar/get_game_granted": () => json(envelope("failed", "whatever", [{ isGranted: c.isGranted }])) },
    });
    await fillLogin(page, "op1", "pw");
    await page.click("#click_login");
    await page.waitForURL(`**${c.target}`);
    assert.equal(of(world, "andarbahar/get_game_granted").length, 1, "no further permission asked");
    await close();
  });
}

const permissionFailures = [
  { name: "no connection", answer: () => "abort" },
  { name: "status 500", answer: () => json(envelope("success", "", [{ isGranted: true }]), 500) },
  { name: "no record", answer: () => json(envelope("success", "", [])) },
];

for (const c of permissionFailures) {
  test(`permission request fails (${c.name}): label shown, session kept, page stays`, async () => {
    const { page, world, close } = await openLogin({ answers: { "andarbahar/get_game_granted": c.answer } });
    await fillLogin(page, "op1", "pw");
    await page.click("#click_login");
    await waitFor(async () => (await labelText(page)) === "Something went wrong. Please try again.", "label");
    assert.ok(world.console.some((m) => m.startsWith("Permission check failed:")));
    assert.equal(new URL(page.url()).pathname, "/");
    assert.deepEqual(Object.keys(await localStorageOf(page)).sort(), SESSION_KEYS);
    await close();
  });
}

const PREVIOUS = { user_id: "1", user_name: "EARLIER", balance: "10", comision_percentage: "0", version: "1.3.6" };
const loginFailures = [
  { name: "another status", answer: () => json(envelope("failed", "Invalid credentials", [])), label: "Invalid credentials" },
  { name: "success without a record", answer: () => json(envelope("success", "ok", [])), label: "" },
  { name: "no connection", answer: () => "abort", label: "" },
  { name: "status 500", answer: () => json(envelope("success", "ok", [{ id: 9, username: "X" }]), 500), label: "" },
  { name: "HTML body", answer: () => ({ status: 200, contentType: "text/html", body: "<p>oops</p>" }), label: "" },
];

for (const c of loginFailures) {
  test(`login fails (${c.name}): nothing stored, the previous session stays`, async () => {
    const { page, world, close } = await openLogin({ storage: PREVIOUS, answers: { "counter/login2": c.answer } });
    await fillLogin(page, "op1", "pw");
    await page.click("#click_login");
    await waitFor(() => of(world, "counter/login2").length === 1, "login request");
    await page.waitForTimeout(300);
    assert.equal(await labelText(page), c.label);
    assert.deepEqual(await localStorageOf(page), PREVIOUS);
    assert.deepEqual(of(world, "andarbahar/get_game_granted"), []);
    assert.deepEqual(world.commands.filter((cmd) => /password/.test(cmd.name) && cmd.name !== "recall_password"), []);
    await close();
  });
}

const fieldCases = [
  { name: "both empty", username: "", password: "", sent: false },
  { name: "only the user name", username: "op1", password: "", sent: true },
  { name: "only the password", username: "", password: "pw", sent: true },
  { name: "spaces count as text", username: " ", password: "", sent: true },
];

for (const c of fieldCases) {
  test(`fields: ${c.name}`, async () => {
    const { page, world, close } = await openLogin({ answers: { "counter/login2": () => json(envelope("failed", "Refused", [])) } });
    await fillLogin(page, c.username, c.password);
    await page.click("#click_login");
    const expected = c.sent ? "Refused" : "Please Enter your username and password.";
    await waitFor(async () => (await labelText(page)) === expected, `label "${expected}"`);
    assert.equal(of(world, "counter/login2").length, c.sent ? 1 : 0);
    if (c.sent) assert.equal(of(world, "counter/login2")[0].form.get("password"), c.password);
    await close();
  });
}

test("Enter in a field does not log in", async () => {
  const { page, world, close } = await openLogin();
  await fillLogin(page, "op1", "pw");
  await page.press("#password", "Enter");
  await page.press("#username", "Enter");
  await page.waitForTimeout(300);
  assert.deepEqual(of(world, "counter/login2"), []);
  await close();
});

test("a login refused with markup in its message shows the literal text", async () => {
  const markup = "<b>Blocked</b> <script>window.__injected=1</script>";
  const { page, close } = await openLogin({ answers: { "counter/login2": () => json(envelope("failed", markup, [])) } });
  await fillLogin(page, "op1", "pw");
  await page.click("#click_login");
  await waitFor(async () => (await labelText(page)) === markup, "literal label");
  assert.equal(await page.locator("#login_log_lbl *").count(), 0);
  assert.equal(await page.evaluate(() => window.__injected), undefined);
  await close();
});
