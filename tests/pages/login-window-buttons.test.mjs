// The shared page script on the login page and on a game page: the bridge
// bindings, the window buttons, the blocked context menu, and pages opened
// without the shell.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { openLogin, closeBrowser, waitFor, labelText, localStorageOf, fillLogin, ORIGIN } from "./login-fixture.mjs";

after(closeBrowser);

const windowCommands = (world) => world.commands.map((c) => c.name).filter((n) => /window/.test(n));

const buttonCases = [
  { selector: ".minimize_window", command: "minimize_window" },
  { selector: "#close_btn", command: "close_window" },
];

for (const c of buttonCases) {
  test(`login page: ${c.selector} sends ${c.command} and nothing else`, async () => {
    const { page, world, close } = await openLogin();
    await waitFor(async () => (await page.locator(".running_version").textContent()) !== "", "start sequence");
    const before = world.requests.length;
    await page.click(c.selector);
    await waitFor(() => windowCommands(world).length > 0, "command");
    await page.waitForTimeout(100);
    assert.deepEqual(windowCommands(world), [c.command]);
    assert.equal(world.requests.length, before, "no server call");
    assert.equal(new URL(page.url()).pathname, "/");
    await close();
  });
}

test("bindings: the base URL without its trailing slash, and the page-wide confirm from the shell", async () => {
  const { page, world, close } = await openLogin();
  assert.equal(await page.evaluate(() => API_BASE), "http://game.test");
  const answer = await page.evaluate(() => confirm("Print receipt error: paper", { title: "Print", kind: "warning" }));
  assert.equal(answer, true);
  const [dialog] = world.commands.filter((c) => c.name === "dialog.confirm");
  assert.deepEqual(dialog.args, { message: "Print receipt error: paper", options: { title: "Print", kind: "warning" } });
  await close();
});

test("the context menu is blocked while elements' own right-click handlers still run", async () => {
  const { page, close } = await openLogin();
  const outcome = await page.evaluate(() => {
    let handled = false;
    document.querySelector("#remember").addEventListener("contextmenu", () => { handled = true; });
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true, button: 2 });
    const notCancelled = document.querySelector("#remember").dispatchEvent(event);
    return { handled, cancelled: !notCancelled };
  });
  assert.deepEqual(outcome, { handled: true, cancelled: true });
  await close();
});

test("a game page's close icon goes back to the login page and keeps the session", async () => {
  const { page, world, close } = await openLogin({ storage: { remember_me: "true" } });
  await fillLogin(page, "op1", "pw");
  await page.click("#click_login");
  await page.waitForURL("**/Andarbahar/game.html");
  const session = await localStorageOf(page);
  await page.click(".close_window");
  await page.waitForURL(`${ORIGIN}/index.html`);
  assert.deepEqual(await localStorageOf(page), session);
  assert.ok(!windowCommands(world).includes("close_window"), "the program is not ended");
  await waitFor(async () => (await page.inputValue("#username")) === "OP1", "login page started afresh");
  await close();
});

test("without the shell the login page still loads and logs in", async () => {
  const { page, world, close } = await openLogin({ bridge: false });
  await waitFor(() => world.console.some((m) => m.startsWith("Error getting version:")), "version query refused");
  assert.equal(await page.locator(".server_version").textContent(), "1.3.6");
  assert.deepEqual(world.pageErrors, []);
  await page.click(".minimize_window");
  await page.click("#close_btn");
  await fillLogin(page, "op1", "pw");
  await page.click("#remember");
  assert.equal(await labelText(page), "Successfully Saved");
  await page.click("#click_login");
  await page.waitForURL("**/Andarbahar/game.html");
  assert.deepEqual(world.pageErrors, []);
  assert.equal((await localStorageOf(page)).user_name, "OP1");
  await close();
});
