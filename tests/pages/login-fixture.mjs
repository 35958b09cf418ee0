// Test fixture of the login page: Debian's chromium through playwright-core,
// the pages served from src/ (and the staged libraries at their store paths) on a
// fake local origin, a scripted game server on a fake host, and a stand-in of
// the shell bridge whose keyring lives in the test process, so it survives a
// browser restart just as the Secret Service does.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const ORIGIN = "http://app.test";
// Written with a trailing slash on purpose: the page must join with exactly one "/".
export const API_BASE = "http://game.test/";
export const DOWNLOAD_URL = "http://game.test/download";

const LAUNCH = {
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync",
    // Routed pages count as public to chromium, which would then refuse calls to the loopback demo server.
    "--disable-features=LocalNetworkAccessChecks,BlockInsecurePrivateNetworkRequests"],
};

function withSettings(text, world) {
  return text.replaceAll("__BREVANTEL_API_BASE__", world.apiBase).replaceAll("__BREVANTEL_DOWNLOAD_URL__", DOWNLOAD_URL);
}

// Published libraries come from the store's staged tree, as the program serves them.
const storeRoot = path.resolve(repo, process.env.BREVANTEL_BUILD_DIR || "build", "store-root");
function stagedLibrary(storePath) {
  const file = path.join(storeRoot, storePath);
  if (!fs.existsSync(file)) throw new Error(`${file} missing: run scripts/build.sh first`);
  return fs.readFileSync(file, "utf8");
}

const GAME_PAGE = (title) => `<!DOCTYPE html><html><head><title>${title}</title></head><body>
<img class="close_window" src="./Assets/cross-icon.png" alt="close" style="width:40px;height:40px">
<script src="../Andarbahar/Assets/js/jquery.min.js"></script><script src="../window_manager.js"></script></body></html>`;

const PAGES = {
  "/index.html": (world) => ["text/html", withSettings(fs.readFileSync(path.join(repo, "src/index.html"), "utf8"), world)],
  "/window_manager.js": (world) => ["text/javascript", withSettings(fs.readFileSync(path.join(repo, "src/window_manager.js"), "utf8"), world)],
  "/Andarbahar/Assets/js/jquery.min.js": () => ["text/javascript", stagedLibrary("/Andarbahar/Assets/js/jquery.min.js")],
  "/fingerprintJs.js": () => ["text/javascript", stagedLibrary("/fingerprintJs.js")],
  "/Andarbahar/game.html": () => ["text/html", GAME_PAGE("Andar Bahar")],
  "/game/game.html": () => ["text/html", GAME_PAGE("Lucky Card 12")],
  // Lets a test fill local storage on the pages' origin before the login page loads.
  "/blank": () => ["text/html", "<!DOCTYPE html><title>blank</title>"],
};

export const envelope = (status, message, extras) => ({ status, message, extras });
export const json = (body, status = 200) => ({ status, contentType: "application/json", body: JSON.stringify(body) });

// Default answers of the scripted game server: equal versions, a granted operator.
export function defaultAnswers() {
  return {
    "andarbahar/get_current_version": () => json(envelope("success", "ok", [{ version: "1.3.6", is_strickt_update: "false" }])),
    "counter/login2": (request) =>
      json(envelope("success", "Login successful", [{
        id: 7, username: request.form.get("username").toUpperCase(), balance: 1500, comision_percentage: 2.5,
        version: "1.3.6", password: "server-side-hash",
      }])),
    "andarbahar/get_game_granted": () => json(envelope("success", "ok", [{ isGranted: true }])),
  };
}

// Installs the page routes, the scripted server and the bridge stand-in on a context.
async function prepareContext(context, world, options) {
  await context.route(`${world.origin}/**`, (route) => {
    const pathname = new URL(route.request().url()).pathname;
    const page = PAGES[pathname === "/" ? "/index.html" : pathname];
    if (!page) return route.fulfill({ status: 404, body: "" });
    const [contentType, body] = page(world);
    return route.fulfill({ status: 200, contentType, body });
  });
  await context.route("http://game.test/**", async (route) => {
    const request = route.request();
    const url = new URL(request.url());
    const endpoint = url.pathname.replace(/^\//, "");
    const body = request.postData() ?? "";
    const entry = { url: request.url(), endpoint, method: request.method(), contentType: request.headers()["content-type"], body, form: new URLSearchParams(body) };
    world.requests.push(entry);
    world.timeline.push(`request ${endpoint}`);
    const answer = world.answers[endpoint];
    if (!answer) return route.fulfill({ status: 404, body: "" });
    const reply = await answer(entry);
    if (reply === "abort") return route.abort("connectionrefused");
    return route.fulfill({ status: reply.status, contentType: reply.contentType, body: reply.body,
      headers: { "Access-Control-Allow-Origin": "*" } });
  });
  if (options.bridge === false) return;
  await context.exposeFunction("__bridgeStandIn", async (name, args) => {
    world.commands.push({ name, args });
    world.timeline.push(`command ${name}`);
    if (world.commandDelayMs) await new Promise((resolve) => setTimeout(resolve, world.commandDelayMs));
    const failure = world.failCommands[name];
    if (failure) return { error: failure };
    switch (name) {
      case "remember_password": world.keyring.password = args.password; return { value: null };
      case "recall_password": return { value: world.keyring.password ?? null };
      case "forget_password": delete world.keyring.password; return { value: null };
      case "get_version": return world.runningVersion === null ? { error: "version query refused" } : { value: world.runningVersion };
      default: return { value: null };
    }
  });
  await context.addInitScript(() => {
    const call = (name, args) => window.__bridgeStandIn(name, args ?? {}).then((reply) => ("error" in reply ? Promise.reject(reply.error) : reply.value));
    window.__BREVANTEL__ = {
      core: { invoke: (name, args) => call(name, args) },
      dialog: { confirm: (message, options) => call("dialog.confirm", { message, options }).then(() => true) },
      app: { getVersion: () => call("get_version"), getName: () => Promise.resolve("Brevantel") },
    };
  });
}

// State the stand-ins share with a test; `keyring` may be passed in to outlive a browser.
export function makeWorld(overrides = {}) {
  return {
    answers: { ...defaultAnswers(), ...(overrides.answers ?? {}) },
    requests: [],
    commands: [],
    timeline: [],
    commandDelayMs: overrides.commandDelayMs ?? 0,
    failCommands: overrides.failCommands ?? {},
    keyring: overrides.keyring ?? {},
    runningVersion: overrides.runningVersion === undefined ? "1.3.6" : overrides.runningVersion,
    console: [],
    pageErrors: [],
    // The demo server allows loopback origins only; its tests serve the pages from one.
    origin: overrides.origin ?? ORIGIN,
    apiBase: overrides.apiBase ?? API_BASE,
  };
}

function watch(page, world) {
  page.on("console", (message) => world.console.push(message.text()));
  page.on("pageerror", (error) => world.pageErrors.push(error.message));
  page.on("dialog", (dialog) => dialog.dismiss());
}

let sharedBrowser = null;

// Opens the login page in a fresh context of one shared browser.
export async function openLogin(overrides = {}) {
  sharedBrowser ??= await chromium.launch(LAUNCH);
  const world = makeWorld(overrides);
  const context = await sharedBrowser.newContext();
  await prepareContext(context, world, overrides);
  const page = await context.newPage();
  watch(page, world);
  if (overrides.storage) {
    await page.goto(`${world.origin}/blank`);
    await page.evaluate((items) => { for (const [k, v] of Object.entries(items)) localStorage.setItem(k, v); }, overrides.storage);
  }
  await page.goto(`${world.origin}/`);
  return { page, context, world, close: () => context.close() };
}

// Opens the login page in a browser with a profile folder on disk, as the
// shell keeps its web data: local storage survives closing it.
export async function openLoginWithProfile(profileDir, overrides = {}) {
  const world = makeWorld(overrides);
  const context = await chromium.launchPersistentContext(profileDir, LAUNCH);
  await prepareContext(context, world, overrides);
  const page = context.pages()[0] ?? (await context.newPage());
  watch(page, world);
  await page.goto(`${world.origin}/`);
  return { page, context, world, close: () => context.close() };
}

export async function closeBrowser() {
  if (sharedBrowser) await sharedBrowser.close();
  sharedBrowser = null;
}

// Waits until the start sequence has filled the versions (or given up on them).
export async function versionSettled(world) {
  await waitFor(() => world.requests.some((r) => r.endpoint === "andarbahar/get_current_version"));
}

export async function waitFor(predicate, what = "condition", timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await predicate()) return;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`timed out waiting for ${what}`);
}

export const localStorageOf = (page) => page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
export const labelText = (page) => page.locator("#login_log_lbl").textContent();

export async function fillLogin(page, username, password) {
  await page.fill("#username", username);
  await page.fill("#password", password);
}
