// The remembered login: Remember Me, the keyring commands around a successful
// login, filling the fields at the next start, and the old local-storage password.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { openLogin, openLoginWithProfile, closeBrowser, waitFor, labelText, localStorageOf, fillLogin } from "./login-fixture.mjs";

after(closeBrowser);

const commandNames = (world) => world.commands.map((c) => c.name);
const fields = async (page) => [await page.inputValue("#username"), await page.inputValue("#password")];
const noPasswordStored = (storage, password) =>
  assert.ok(Object.values(storage).every((v) => !v.includes(password)) && !("password_save" in storage), "no password in local storage");

const rememberCases = [
  { name: "both fields", username: "op1", password: "pw", presses: 1, label: "Successfully Saved", stored: "true" },
  { name: "pressed twice", username: "op1", password: "pw", presses: 2, label: "Successfully Saved", stored: "true" },
  { name: "password empty", username: "op1", password: "", presses: 1, label: "Required Failed", stored: undefined },
  { name: "user name empty", username: "", password: "pw", presses: 1, label: "Required Failed", stored: undefined },
];

for (const c of rememberCases) {
  test(`Remember Me: ${c.name}`, async () => {
    const { page, world, close } = await openLogin();
    await fillLogin(page, c.username, c.password);
    for (let i = 0; i < c.presses; i++) await page.click("#remember");
    assert.equal(await labelText(page), c.label);
    const stored = await localStorageOf(page);
    assert.equal(stored.remember_me, c.stored);
    assert.deepEqual(Object.keys(stored).filter((k) => k !== "remember_me"), [], "nothing else stored");
    assert.deepEqual(commandNames(world).filter((n) => n !== "recall_password" && n !== "get_version"), []);
    await close();
  });
}

test("remembered login survives a restart, and the next operator replaces it", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "login-profile-"));
  const keyring = {};
  try {
    let run = await openLoginWithProfile(profile, { keyring });
    await fillLogin(run.page, "first-op", "first secret");
    await run.page.click("#remember");
    await run.page.click("#click_login");
    await run.page.waitForURL("**/Andarbahar/game.html");
    assert.equal(keyring.password, "first secret", "the typed password, in the keyring");
    const stored = await localStorageOf(run.page);
    assert.equal(stored.username_save, "FIRST-OP", "the server's spelling of the user name");
    noPasswordStored(stored, "first secret");
    await run.close();

    run = await openLoginWithProfile(profile, { keyring });
    await waitFor(async () => (await run.page.inputValue("#password")) !== "", "fields filled");
    assert.deepEqual(await fields(run.page), ["FIRST-OP", "first secret"]);
    await fillLogin(run.page, "second-op", "second secret");
    await run.page.click("#click_login");
    await run.page.waitForURL("**/Andarbahar/game.html");
    assert.equal(keyring.password, "second secret");
    assert.equal((await localStorageOf(run.page)).username_save, "SECOND-OP");
    await run.close();

    run = await openLoginWithProfile(profile, { keyring });
    await waitFor(async () => (await run.page.inputValue("#password")) !== "", "fields filled");
    assert.deepEqual(await fields(run.page), ["SECOND-OP", "second secret"]);
    await run.close();
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test("without Remember Me a login forgets any remembered login", async () => {
  const keyring = { password: "old" };
  const { page, world, close } = await openLogin({ keyring, storage: { username_save: "OLD" } });
  await waitFor(async () => (await page.inputValue("#username")) === "OLD", "fields filled from the old login");
  await fillLogin(page, "op1", "pw");
  await page.click("#click_login");
  await page.waitForURL("**/Andarbahar/game.html");
  assert.equal(keyring.password, undefined);
  assert.ok(commandNames(world).includes("forget_password"));
  assert.ok(!commandNames(world).includes("remember_password"));
  assert.equal((await localStorageOf(page)).username_save, undefined);
  await close();
});

test("the keyring command is answered before the permission is asked", async () => {
  const { page, world, close } = await openLogin({ commandDelayMs: 400, storage: { remember_me: "true" } });
  await fillLogin(page, "op1", "pw");
  await page.click("#click_login");
  await page.waitForURL("**/Andarbahar/game.html");
  const steps = world.timeline.filter((s) => /remember_password|get_game_granted|login2/.test(s));
  assert.deepEqual(steps, ["request counter/login2", "command remember_password", "request andarbahar/get_game_granted"]);
  await close();
});

const keyringFailures = [
  { name: "remember_password", storage: { remember_me: "true" } },
  { name: "forget_password", storage: {} },
];

for (const c of keyringFailures) {
  test(`a refused ${c.name} after a login reaches the console and the login goes on`, async () => {
    const { page, world, close } = await openLogin({ storage: c.storage, failCommands: { [c.name]: "keyring locked" } });
    await fillLogin(page, "op1", "pw");
    await page.click("#click_login");
    await page.waitForURL("**/Andarbahar/game.html");
    assert.ok(world.console.some((m) => m.includes("keyring locked")));
    await close();
  });
}

const startCases = [
  { name: "user name without a password", storage: { username_save: "OP1" }, keyring: {}, filled: false },
  { name: "password without a user name", storage: {}, keyring: { password: "pw" }, filled: false },
  { name: "empty texts count as remembered", storage: { username_save: "" }, keyring: { password: "" }, filled: true },
  { name: "recall refused", storage: { username_save: "OP1" }, keyring: { password: "pw" }, fail: { recall_password: "no keyring" }, filled: false },
];

for (const c of startCases) {
  test(`start: ${c.name}`, async () => {
    const { page, world, close } = await openLogin({ storage: c.storage, keyring: c.keyring, failCommands: c.fail });
    await waitFor(() => world.console.includes("no data found") || world.commands.some((x) => x.name === "recall_password"), "recall");
    await page.waitForTimeout(200);
    const expected = c.filled ? [c.storage.username_save, c.keyring.password] : ["", ""];
    assert.deepEqual(await fields(page), expected);
    assert.equal(world.console.includes("no data found"), !c.filled);
    await close();
  });
}

test("a password left in local storage moves to the keyring and fills the field", async () => {
  const keyring = {};
  const { page, world, close } = await openLogin({ keyring, storage: { username_save: "OP1", password_save: "legacy pw" } });
  await waitFor(async () => (await page.inputValue("#password")) === "legacy pw", "field filled");
  assert.equal(await page.inputValue("#username"), "OP1");
  await waitFor(async () => !("password_save" in (await localStorageOf(page))), "old key removed");
  assert.equal(keyring.password, "legacy pw");
  assert.ok(!commandNames(world).includes("recall_password"));
  await close();
});

test("a refused move keeps the old password key and fills the fields all the same", async () => {
  const { page, close } = await openLogin({ storage: { username_save: "OP1", password_save: "legacy pw" }, failCommands: { remember_password: "locked" } });
  await waitFor(async () => (await page.inputValue("#password")) === "legacy pw", "field filled");
  assert.equal((await localStorageOf(page)).password_save, "legacy pw");
  await close();
});

test("a successful login removes a password left in local storage", async () => {
  const { page, close } = await openLogin({ storage: { password_save: "legacy pw" }, failCommands: { remember_password: "locked" } });
  await fillLogin(page, "op1", "pw");
  await page.click("#click_login");
  await page.waitForURL("**/Andarbahar/game.html");
  noPasswordStored(await localStorageOf(page), "legacy pw");
  await close();
});
