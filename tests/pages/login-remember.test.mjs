// The remembered login: Remember Me, the keyring commands around a successful
// login, filling the fields at the next start, and the old local-storage password.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  useLoginSession, envelope, answer, waitFor, labelText, consoleTexts, localStorageOf, fillLogin, PERMISSION_PATH,
} from "./login-helpers.mjs";

const ctx = useLoginSession();
const names = (bridge) => bridge.invokes.map((c) => c.name);
const fields = async (page) => [await page.inputValue("#username"), await page.inputValue("#password")];
const noPasswordStored = (storage, password) =>
  assert.ok(Object.values(storage).every((v) => !v.includes(password)) && !("password_save" in storage), "no password in local storage");

async function logIn(page, username, password) {
  await fillLogin(page, username, password);
  await page.click("#click_login");
  await page.waitForURL("**/Andarbahar/game.html");
}

const rememberCases = [
  { name: "both fields", username: "demo1", password: "pw", presses: 1, label: "Successfully Saved", stored: "true" },
  { name: "pressed twice", username: "demo1", password: "pw", presses: 2, label: "Successfully Saved", stored: "true" },
  { name: "password empty", username: "demo1", password: "", presses: 1, label: "Required Failed", stored: undefined },
  { name: "user name empty", username: "", password: "pw", presses: 1, label: "Required Failed", stored: undefined },
];

for (const c of rememberCases) {
  test(`Remember Me: ${c.name}`, async () => {
    const { page, bridge } = await ctx.open("/");
    await fillLogin(page, c.username, c.password);
    for (let i = 0; i < c.presses; i++) await page.click("#remember");
    assert.equal(await labelText(page), c.label);
    const stored = await localStorageOf(page);
    assert.equal(stored.remember_me, c.stored);
    assert.deepEqual(Object.keys(stored).filter((k) => k !== "remember_me"), [], "nothing else stored");
    assert.deepEqual(names(bridge).filter((n) => n !== "recall_password"), []);
  });
}

test("the remembered login survives a restart, and the next operator replaces it", async () => {
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), "login-profile-"));
  try {
    let run = await ctx.open("/", { profileDir });
    await fillLogin(run.page, "demo1", "demo1pass");
    await run.page.click("#remember");
    await logIn(run.page, "demo1", "demo1pass");
    assert.equal(run.bridge.password, "demo1pass", "the typed password, in the keyring");
    let stored = await localStorageOf(run.page);
    assert.equal(stored.username_save, "demo1");
    noPasswordStored(stored, "demo1pass");
    let keyring = run.bridge.password;
    await run.context.close();

    run = await ctx.open("/", { profileDir, bridge: { password: keyring } });
    await waitFor(async () => (await run.page.inputValue("#password")) !== "", "fields filled");
    assert.deepEqual(await fields(run.page), ["demo1", "demo1pass"]);
    await logIn(run.page, "demo3", "demo3pass");
    assert.equal(run.bridge.password, "demo3pass");
    stored = await localStorageOf(run.page);
    assert.equal(stored.username_save, "demo3");
    noPasswordStored(stored, "demo3pass");
    keyring = run.bridge.password;
    await run.context.close();

    run = await ctx.open("/", { profileDir, bridge: { password: keyring } });
    await waitFor(async () => (await run.page.inputValue("#password")) !== "", "fields filled");
    assert.deepEqual(await fields(run.page), ["demo3", "demo3pass"]);
    await run.context.close();
  } finally {
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
});

test("the server's spelling of the user name is remembered", async () => {
  const { demo } = ctx.session;
  await answer(demo, "counter/login2", { envelope: envelope("success", "ok", [{ id: 5, username: "Counter-7", balance: 0, comision_percentage: 0, version: "1.3.6" }]) });
  await answer(demo, "andarbahar/get_game_granted", { envelope: envelope("success", "ok", [{ isGranted: true }]) });
  const { page, bridge } = await ctx.open("/", { localStorage: { remember_me: "true" } });
  await logIn(page, "counter-7", "typed pw");
  assert.equal((await localStorageOf(page)).username_save, "Counter-7");
  assert.equal(bridge.password, "typed pw");
});

test("without Remember Me a login forgets any remembered login", async () => {
  const { page, bridge } = await ctx.open("/", { localStorage: { username_save: "OLD" }, bridge: { password: "old" } });
  await waitFor(async () => (await page.inputValue("#username")) === "OLD", "fields filled from the old login");
  await logIn(page, "demo1", "demo1pass");
  assert.equal(bridge.password, null);
  assert.ok(names(bridge).includes("forget_password"));
  assert.ok(!names(bridge).includes("remember_password"));
  assert.equal((await localStorageOf(page)).username_save, undefined);
});

test("the keyring command is answered before the permission is asked", async () => {
  const { page, bridge } = await ctx.open("/", { localStorage: { remember_me: "true" }, bridge: { commandDelayMs: 400 } });
  await logIn(page, "demo1", "demo1pass");
  const remembered = bridge.invokes.find((c) => c.name === "remember_password");
  const [permission] = await ctx.session.demo.requests({ path: PERMISSION_PATH });
  assert.ok(Date.parse(permission.time) >= remembered.at + 400, "permission asked only after the keyring answered");
});

const keyringFailures = [
  { name: "remember_password", localStorage: { remember_me: "true" } },
  { name: "forget_password", localStorage: {} },
];

for (const c of keyringFailures) {
  test(`a refused ${c.name} after a login reaches the console and the login goes on`, async () => {
    const opened = await ctx.open("/", { localStorage: c.localStorage, bridge: { fail: { [c.name]: "keyring locked" } } });
    await logIn(opened.page, "demo1", "demo1pass");
    assert.ok(consoleTexts(opened).some((m) => m.includes("keyring locked")));
  });
}

const startCases = [
  { name: "user name without a password", localStorage: { username_save: "demo1" }, password: null, filled: false },
  { name: "password without a user name", localStorage: {}, password: "pw", filled: false },
  { name: "empty texts count as remembered", localStorage: { username_save: "" }, password: "", filled: true },
  { name: "recall refused", localStorage: { username_save: "demo1" }, password: "pw", fail: { recall_password: "no keyring" }, filled: false },
];

for (const c of startCases) {
  test(`start: ${c.name}`, async () => {
    const opened = await ctx.open("/", { localStorage: c.localStorage, bridge: { password: c.password, fail: c.fail } });
    const expected = c.filled ? [c.localStorage.username_save, c.password] : ["", ""];
    // The recall's answer ends in the fields filled or in "no data found".
    await waitFor(async () => (c.filled ? (await fields(opened.page)).join("\n") === expected.join("\n") : consoleTexts(opened).includes("no data found")), "the recall's answer handled");
    assert.deepEqual(await fields(opened.page), expected);
    assert.equal(consoleTexts(opened).includes("no data found"), !c.filled);
  });
}

test("a password left in local storage moves to the keyring and fills the field", async () => {
  const { page, bridge } = await ctx.open("/", { localStorage: { username_save: "demo1", password_save: "legacy pw" } });
  await waitFor(async () => (await page.inputValue("#password")) === "legacy pw", "field filled");
  assert.equal(await page.inputValue("#username"), "demo1");
  await waitFor(async () => !("password_save" in (await localStorageOf(page))), "old key removed");
  assert.equal(bridge.password, "legacy pw");
  assert.ok(!names(bridge).includes("recall_password"));
});

test("a refused move keeps the old password key and fills the fields all the same", async () => {
  const { page } = await ctx.open("/", {
    localStorage: { username_save: "demo1", password_save: "legacy pw" }, bridge: { fail: { remember_password: "locked" } },
  });
  await waitFor(async () => (await page.inputValue("#password")) === "legacy pw", "field filled");
  assert.equal((await localStorageOf(page)).password_save, "legacy pw");
});

test("a successful login removes a password left in local storage", async () => {
  const { page } = await ctx.open("/", { localStorage: { password_save: "legacy pw" }, bridge: { fail: { remember_password: "locked" } } });
  await logIn(page, "demo1", "demo1pass");
  noPasswordStored(await localStorageOf(page), "legacy pw");
});
