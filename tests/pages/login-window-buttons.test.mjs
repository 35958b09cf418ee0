// The shared page script on the login page and on the Andar Bahar page: the
// bridge bindings, the window buttons, the blocked context menu, and pages
// opened without the shell.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  useLoginSession, waitFor, labelText, consoleTexts, localStorageOf, sessionOf, fillLogin, versionsShown, bridgeFlushed, requestsFlushed,
} from "./login-helpers.mjs";

const ctx = useLoginSession();
const windowCommands = (bridge) => bridge.invokes.map((c) => c.name).filter((n) => /window/.test(n));

const buttonCases = [
  { selector: ".minimize_window", command: "minimize_window" },
  { selector: "#close_btn", command: "close_window" },
];

for (const c of buttonCases) {
  test(`login page: ${c.selector} sends ${c.command} and nothing else`, async () => {
    const { demo } = ctx.session;
    const { page, bridge } = await ctx.open("/");
    await versionsShown(page);
    const serverCalls = async () => (await demo.requests()).filter((r) => !r.path.startsWith("/__marker/")).length;
    const before = await serverCalls();
    await page.click(c.selector);
    await waitFor(() => windowCommands(bridge).length > 0, "command");
    await bridgeFlushed(page);
    await requestsFlushed(page, demo.url);
    assert.deepEqual(windowCommands(bridge), [c.command]);
    assert.equal(await serverCalls(), before, "no server call");
    assert.equal(new URL(page.url()).pathname, "/");
  });
}

test("bindings: the base URL without its trailing slash, and the page-wide confirm from the shell", async () => {
  const { page, bridge } = await ctx.open("/");
  assert.equal(await page.evaluate(() => API_BASE), ctx.session.demo.url);
  const answer = await page.evaluate(() => confirm("Print receipt error: paper", { title: "Print", kind: "warning" }));
  assert.equal(answer, true);
  assert.deepEqual(bridge.dialogs, [{ dialog: "confirm", message: "Print receipt error: paper", options: { title: "Print", kind: "warning" } }]);
});

test("the context menu is blocked while elements' own right-click handlers still run", async () => {
  const { page } = await ctx.open("/");
  const outcome = await page.evaluate(() => {
    let handled = false;
    document.querySelector("#remember").addEventListener("contextmenu", () => { handled = true; });
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true, button: 2 });
    const notCancelled = document.querySelector("#remember").dispatchEvent(event);
    return { handled, cancelled: !notCancelled };
  });
  assert.deepEqual(outcome, { handled: true, cancelled: true });
});

test("the Andar Bahar page's close icon goes back to the login page and keeps the session", async () => {
  const { page, bridge } = await ctx.open("/", { localStorage: { remember_me: "true" } });
  await fillLogin(page, "demo1", "demo1pass");
  await page.click("#click_login");
  await page.waitForURL("**/Andarbahar/game.html");
  const session = await sessionOf(page);
  await page.click(".close_window");
  await page.waitForURL(`${ctx.session.pageUrl}/index.html`);
  assert.deepEqual(await sessionOf(page), session);
  assert.ok(!windowCommands(bridge).includes("close_window"), "the program is not ended");
  await waitFor(async () => (await page.inputValue("#username")) === "demo1", "login page started afresh");
});

test("without the shell the login page still loads and logs in", async () => {
  const opened = await ctx.open("/", { bridge: false });
  const { page, pageErrors } = opened;
  await waitFor(() => consoleTexts(opened).some((m) => m.startsWith("Error getting version:")), "version query refused");
  assert.equal(await page.locator(".server_version").textContent(), "1.3.6");
  await page.click(".minimize_window");
  await page.click("#close_btn");
  await fillLogin(page, "demo1", "demo1pass");
  await page.click("#remember");
  assert.equal(await labelText(page), "Successfully Saved");
  assert.deepEqual(pageErrors, []);
  await page.click("#click_login");
  await page.waitForURL("**/Andarbahar/game.html");
  assert.equal((await localStorageOf(page)).user_name, "demo1");
});
