// Opens the Andar Bahar page (or another game page), served from the packed
// asset store through the page harness, in Chromium against a demo game
// server of its own, with the harness's bridge stand-in recording every
// command and dialog call of the page (`page.bridge`).
import assert from "node:assert/strict";
import { after, afterEach, before, beforeEach } from "node:test";
import { createPageSession } from "./harness/index.js";

export { bridgeFlushed, requestsFlushed } from "./harness/index.js";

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
// fix the browser's date texts where a test reads them. The page carries
// `errors` (messages of its uncaught errors) and `bridge` (the stand-in).
export async function openAndarPage(
  browser,
  env,
  { storage = DEFAULT_STORAGE, fakeClock = false, initScript, clockAt, path = "/Andarbahar/game.html", locale, timezoneId } = {},
) {
  const { page, bridge, pageErrors } = await env.session.openPage(path, {
    localStorage: storage,
    pausedClockAt: fakeClock ? (clockAt ?? Date.now()) : undefined,
    viewport: { width: 1366, height: 768 },
    locale,
    timezoneId,
    beforeNavigate: initScript && ((page) => page.addInitScript(initScript)),
  });
  Object.defineProperty(page, "errors", { get: () => pageErrors.map((error) => error.message) });
  page.bridge = bridge;
  env.openedPages?.push(page);
  return page;
}

// A receipt print through the bridge fails with `text` from now on.
export function failPrints(page, text) {
  page.bridge.setPrintOutcome({ reject: text });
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

// Demo server, page server and browser for one test file; openedPages
// lists the pages opened in it that are still to be closed.
export async function startEnvironment() {
  const session = await createPageSession();
  return {
    session,
    server: session.demo,
    browser: session.browser,
    control: (method, route, body) => session.demo.control(method, route, body),
    openedPages: [],
    async reset() {
      await session.demo.reset();
    },
    stop: () => session.close(),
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

// The bridge calls of the page of one kind, in call order: {kind: "invoke", name, args}
// for commands, {kind: "confirm" | "ask" | "message", message, options} for
// dialogs; with `name`, only that command's.
export async function bridgeCalls(page, kind, name) {
  const calls = [
    ...page.bridge.invokes.map(({ name, args }) => ({ kind: "invoke", name, args })),
    ...page.bridge.dialogs.map(({ dialog, message, options }) => ({ kind: dialog, message, options })),
  ];
  return calls.filter((c) => c.kind === kind && (name === undefined || c.name === name));
}

// Sends a marker over the page's event channel and waits for it at the demo
// server: every event the page emitted before it on the connected channel
// has arrived by then (see harness/flush.js for the other markers).
let channelMarkers = 0;

export async function channelFlushed(page, env) {
  const marker = `marker-${++channelMarkers}`;
  await page.evaluate((marker) => socket.emit("heartbeat", marker), marker);
  await waitForValue(() => channelEvents(env.control, "heartbeat"), (beats) => beats.some((e) => e.args[0] === marker));
}
