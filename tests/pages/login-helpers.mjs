// Helpers of the login page tests, over the shared page harness: the login
// page from the packed store, the demo game server, the bridge stand-in.
import { after, afterEach, before, beforeEach } from "node:test";
import { createPageSession } from "./harness/index.js";

export { bridgeFlushed, requestsFlushed } from "./harness/index.js";

// One harness session per test file, a fresh demo server state per test.
// `open` is the session's openPage; what a test opens is closed after it, so
// game pages reached by a login stop their timers and channels.
export function useLoginSession() {
  const holder = { opened: [] };
  before(async () => {
    holder.session = await createPageSession();
  });
  after(() => holder.session.close());
  beforeEach(() => holder.session.demo.reset());
  afterEach(async () => {
    for (const context of holder.opened.splice(0)) await context.close().catch(() => {});
  });
  holder.open = async (pagePath, options) => {
    const opened = await holder.session.openPage(pagePath, options);
    holder.opened.push(opened.context);
    return opened;
  };
  return holder;
}

// A dropped connection: chromium sends a request again once when a kept-alive
// connection closes under it, so the drop is scripted for both tries.
export const DROPPED = { drop: true, times: 2 };

export const envelope = (status, message, extras) => ({ status, message, extras });

// Scripts the next answer(s) of an endpoint, e.g. answer(demo, "counter/login2", { envelope }).
export const answer = (demo, endpoint, reply) => demo.script({ path: `/${endpoint}`, ...reply });

export const VERSION_PATH = "/andarbahar/get_current_version";
export const LOGIN_PATH = "/counter/login2";
export const PERMISSION_PATH = "/andarbahar/get_game_granted";

export async function waitFor(predicate, what = "condition", timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await predicate()) return;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`timed out waiting for ${what}`);
}

export const localStorageOf = (page) => page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
export const SESSION_KEYS = ["balance", "comision_percentage", "user_id", "user_name", "version"];
export const sessionOf = async (page) => {
  const stored = await localStorageOf(page);
  return Object.fromEntries(SESSION_KEYS.filter((k) => k in stored).map((k) => [k, stored[k]]));
};
export const labelText = (page) => page.locator("#login_log_lbl").textContent();
export const consoleTexts = (opened) => opened.consoleMessages.map((m) => m.text);
export const loginButtonTakesClicks = async (page) =>
  (await page.locator("#click_login").evaluate((e) => getComputedStyle(e).pointerEvents)) !== "none";

export async function fillLogin(page, username, password) {
  await page.fill("#username", username);
  await page.fill("#password", password);
}

// Waits until the start sequence has shown both versions.
export async function versionsShown(page) {
  await waitFor(async () => (await page.locator(".running_version").textContent()) !== "", "running version");
}

// jQuery counts a call open until its callbacks have run, and the login
// page's handling of an answer ends in the same task (its promise steps are
// microtasks of it): once the count is 0, every answer has been handled.
export async function callsAnswered(page) {
  await page.waitForFunction(() => $.active === 0, null, { polling: 20, timeout: 5000 });
}
