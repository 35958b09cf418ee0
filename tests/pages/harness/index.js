// Page test harness: the demo game server, the store server and Chromium,
// with the shell's bridge replaced by a recording stand-in. See
// tests/pages/README.md for a walk-through.
import { chromium } from "playwright-core";
import { BridgeStandIn } from "./bridge-stand-in.js";
import { DemoControl } from "./demo-control.js";
import { bridgeFlushed, requestsFlushed, trackRequests } from "./flush.js";
import { startPageProxy } from "./page-proxy.js";
import { installPausedClock } from "./paused-clock.js";
import { startStoreServer } from "./store-server.js";

export { BridgeStandIn, DemoControl, bridgeFlushed, installPausedClock, requestsFlushed };

const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--autoplay-policy=no-user-gesture-required",
];

// The session keys a successful login of a seeded operator writes.
export function loggedInStorage(username = "demo1") {
  const operators = {
    demo1: { user_id: "17", balance: "10000", comision_percentage: "4" },
    demo2: { user_id: "18", balance: "5000", comision_percentage: "3.5" },
    demo3: { user_id: "19", balance: "0", comision_percentage: "4" },
  };
  const op = operators[username];
  if (!op) throw new Error(`not a seeded operator: ${username}`);
  return { user_id: op.user_id, user_name: username, balance: op.balance, comision_percentage: op.comision_percentage, version: "1.3.6" };
}

// How every page test starts Chromium: headless, Debian's build unless
// CHROMIUM names another one.
function chromiumOptions() {
  return { executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: CHROMIUM_ARGS };
}

export function launchChromium() {
  return chromium.launch(chromiumOptions());
}

export async function createPageSession({ demoOptions = {} } = {}) {
  const demo = await DemoControl.start(demoOptions);
  let store;
  let pages;
  let browser;
  try {
    store = await startStoreServer();
    pages = await startPageProxy({ storeUrl: store.url, demoUrl: demo.url });
    browser = await launchChromium();
  } catch (e) {
    await pages?.close();
    await store?.stop();
    await demo.close();
    throw e;
  }
  const contexts = [];

  return {
    demo,
    // Origin of the pages in the browser (the store, through the proxy).
    pageUrl: pages.url,
    browser,

    // Serves a test's own page at `path` of the page origin, beside the store's files.
    addFixture: (path, body, contentType) => pages.addFixture(path, body, contentType),

    // A fresh browser context (own local storage) with the bridge stand-in,
    // opened on `pagePath` of the store. Options:
    //   bridge: options of BridgeStandIn (password, print, confirm, version)
    //     or false for a page opened without the shell
    //   localStorage: { key: text } present before the page's first script
    //   profileDir: a browser profile folder kept on disk, as the shell keeps
    //     its web data, so local storage outlives closing the context (a
    //     restart); localStorage is not applied then
    //   pausedClockAt: a time (ms since the epoch): the page's clock stands
    //     still there until page.clock.runFor moves it
    //   beforeNavigate: async (page) => {} runs before the first navigation
    //   viewport: { width, height } of the window, 1280 x 720 unless given
    //   locale, timezoneId: the browser's language and time zone for date texts
    //   waitUntil: the navigation's end to wait for, "load" unless given
    async openPage(
      pagePath,
      { bridge: bridgeOptions, localStorage = {}, profileDir, pausedClockAt, beforeNavigate, viewport = { width: 1280, height: 720 }, locale, timezoneId, waitUntil = "load" } = {},
    ) {
      const context = profileDir
        ? await chromium.launchPersistentContext(profileDir, { ...chromiumOptions(), viewport })
        : await browser.newContext({
            viewport,
            locale,
            timezoneId,
            storageState: {
              cookies: [],
              origins: [{ origin: pages.url, localStorage: Object.entries(localStorage).map(([name, value]) => ({ name, value: String(value) })) }],
            },
          });
      contexts.push(context);
      const bridge = new BridgeStandIn(bridgeOptions || {});
      if (bridgeOptions !== false) await bridge.install(context);
      if (pausedClockAt !== undefined) await installPausedClock(context, pausedClockAt);
      const page = context.pages()[0] ?? (await context.newPage());
      trackRequests(page);
      const consoleMessages = [];
      const pageErrors = [];
      page.on("console", (m) => consoleMessages.push({ type: m.type(), text: m.text() }));
      page.on("pageerror", (e) => pageErrors.push(e));
      if (beforeNavigate) await beforeNavigate(page);
      if (pagePath !== undefined) await page.goto(pages.url + pagePath, { waitUntil });
      return { page, context, bridge, consoleMessages, pageErrors };
    },

    async close() {
      for (const c of contexts) await c.close().catch(() => {});
      await browser.close().catch(() => {});
      await pages.close();
      await store.stop();
      await demo.close();
    },
  };
}
