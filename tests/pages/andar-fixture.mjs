// Opens the Andar Bahar page, served from the packed asset store through the
// page harness's store server and proxy, in Chromium against a demo game
// server of its own, with a stand-in for the shell's bridge that records every
// command and dialog call in the page.
import assert from "node:assert/strict";
import { after, afterEach, before, beforeEach } from "node:test";
import { DemoControl, launchChromium } from "./harness/index.js";
import { startPageProxy } from "./harness/page-proxy.js";
import { installPausedClock } from "./harness/paused-clock.js";
import { startStoreServer } from "./harness/store-server.js";

// The store server answers from the packed store; the proxy in front of it
// points the built game server address at the test's own demo server.
export async function startPageServer(apiBase) {
  const store = await startStoreServer();
  try {
    const proxy = await startPageProxy({ storeUrl: store.url, demoUrl: apiBase });
    return {
      url: proxy.url,
      stop: async () => {
        await proxy.close();
        await store.stop();
      },
    };
  } catch (e) {
    await store.stop();
    throw e;
  }
}

// The bridge stand-in: window.__bridgeCalls records every call;
// window.__printFailure, when set, makes print_recipt reject with that text.
function installBridge({ storage }) {
  window.__bridgeCalls = [];
  const record = (call) => {
    window.__bridgeCalls.push(call);
  };
  window.__BREVANTEL__ = {
    core: {
      invoke(name, args) {
        record({ kind: "invoke", name, args: JSON.parse(JSON.stringify(args ?? {})) });
        if (name === "print_recipt" && window.__printFailure) return Promise.reject(new Error(window.__printFailure));
        return Promise.resolve(name === "print_recipt" ? "Child process output: printed" : null);
      },
    },
    dialog: {
      confirm(message, options) {
        record({ kind: "confirm", message, options });
        return Promise.resolve(true);
      },
    },
    app: { getVersion: () => Promise.resolve("1.3.6"), getName: () => Promise.resolve("Brevantel") },
  };
  if (!sessionStorage.getItem("__seeded")) {
    sessionStorage.setItem("__seeded", "1");
    localStorage.clear();
    for (const [key, value] of Object.entries(storage)) localStorage.setItem(key, value);
  }
}

export const DEFAULT_STORAGE = {
  user_id: "17",
  user_name: "demo1",
  balance: "10000",
  comision_percentage: "4",
  version: "1.3.6",
  hasVisited: "true",
  autoClaim: "true",
  printTicket: "true",
  printClaim: "true",
  printCancel: "true",
  sound: "true",
};

// Opens the page; with fakeClock the page's timers only move through
// page.clock.runFor, starting at clockAt (ms since the epoch, default now);
// initScript runs in the page before its own scripts. locale and timezoneId
// fix the browser's date texts where a test reads them.
export async function openAndarPage(
  browser,
  env,
  { storage = DEFAULT_STORAGE, fakeClock = false, initScript, clockAt, path = "/Andarbahar/game.html", locale, timezoneId } = {},
) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, locale, timezoneId });
  if (fakeClock) await installPausedClock(context, clockAt);
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  env.openedPages?.push(page);
  await page.addInitScript(installBridge, { storage });
  if (initScript) await page.addInitScript(initScript);
  await page.goto(env.pages.url + path);
  return page;
}

// Polls a condition in the page (network answers arrive in real time).
export async function eventually(page, predicate, arg, timeoutMs = 5000) {
  const start = Date.now();
  let last;
  while (Date.now() - start < timeoutMs) {
    last = await page.evaluate(predicate, arg);
    if (last) return last;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  throw new Error(`condition not met within ${timeoutMs} ms: ${predicate}`);
}

export async function settle(ms = 300) {
  await new Promise((resolve) => setTimeout(resolve, ms));
}

// Demo server, page server and browser for one test file; openedPages
// lists the pages opened in it that are still to be closed.
export async function startEnvironment() {
  const server = await DemoControl.start();
  const pages = await startPageServer(server.url);
  const browser = await launchChromium();
  return {
    server,
    pages,
    browser,
    control: (method, route, body) => server.control(method, route, body),
    openedPages: [],
    async reset() {
      await server.reset();
    },
    async stop() {
      await browser.close();
      await pages.stop();
      await server.close();
    },
  };
}

// One environment for the test file: the returned object holds it from the
// first test on. Before each test the server starts afresh, then
// `prepare(env)` runs; after it every page the test opened is closed (with
// `checkPageErrors`, once none of them has thrown).
export function usePageEnvironment({ prepare, checkPageErrors = false } = {}) {
  const env = {};
  before(async () => Object.assign(env, await startEnvironment()));
  after(() => env.stop());
  beforeEach(async () => {
    await env.reset();
    await prepare?.(env);
  });
  afterEach(async () => {
    const opened = env.openedPages.splice(0);
    try {
      if (checkPageErrors) assert.deepEqual(opened.flatMap((page) => page.errors), []);
    } finally {
      for (const page of opened) await page.context().close();
    }
  });
  return env;
}

// The Andar Bahar draw held at `remainTime` seconds, so the page's countdown
// stands still.
export const holdAndarDraw =
  (remainTime = 100) =>
  (env) =>
    env.control("POST", "clock", { family: "andarbahar", remain_time: remainTime, frozen: true });

export function decodeGameData(gameData) {
  const quoted = gameData.startsWith('"') && gameData.endsWith('"');
  const base64 = quoted ? gameData.slice(1, -1) : gameData;
  return { quoted, record: JSON.parse(Buffer.from(base64, "base64").toString("utf8")), json: Buffer.from(base64, "base64").toString("utf8") };
}

// Events the demo server logged, optionally only one name and direction.
export async function channelEvents(control, event, direction = "in") {
  const { events } = await control("GET", "events");
  return events.filter((e) => e.direction === direction && (event === undefined || e.event === event));
}

export async function waitForValue(read, accept = (value) => value, timeoutMs = 5000) {
  const start = Date.now();
  let value;
  while (Date.now() - start < timeoutMs) {
    value = await read();
    if (accept(value)) return value;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  throw new Error(`value not reached within ${timeoutMs} ms: ${JSON.stringify(value)}`);
}

export async function bridgeCalls(page, kind, name) {
  return page.evaluate(
    ([kind, name]) => window.__bridgeCalls.filter((c) => c.kind === kind && (name === undefined || c.name === name)),
    [kind, name],
  );
}
