// The login page against the local demo game server: its demo operators,
// its version setting and its request log.
import { test, before, after, beforeEach } from "node:test";
import assert from "node:assert/strict";
import { createDemoServer } from "../../demo-server/lib/app.js";
import { openLogin, closeBrowser, waitFor, labelText, localStorageOf, fillLogin } from "./login-fixture.mjs";

// The pages come from a loopback origin that no server listens on: the
// browser's routes answer it, and the demo server accepts it as an origin.
const PAGE_ORIGIN = "http://127.0.0.1:9";
let server;

before(async () => {
  server = await createDemoServer({ port: 0 });
});
after(async () => {
  await closeBrowser();
  await server.close();
});
beforeEach(() => server.context.reset());

const control = async (method, pathname, body) => {
  const response = await fetch(`${server.url}/__control/${pathname}`, {
    method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body),
  });
  assert.ok(response.ok, `control ${pathname}: ${response.status}`);
  return response.json();
};
const open = (overrides = {}) => openLogin({ origin: PAGE_ORIGIN, apiBase: `${server.url}/`, ...overrides });

const routes = [
  { username: "demo1", password: "demo1pass", target: "/Andarbahar/game.html",
    session: { user_id: "17", user_name: "demo1", balance: "10000", comision_percentage: "4", version: "1.3.6" } },
  { username: "demo2", password: "demo2pass", target: "/game/game.html",
    session: { user_id: "18", user_name: "demo2", balance: "5000", comision_percentage: "3.5", version: "1.3.6" } },
];

for (const c of routes) {
  test(`demo operator ${c.username} logs in and is sent to ${c.target}`, async () => {
    const { page, close } = await open();
    await waitFor(async () => (await page.locator(".server_version").textContent()) === "1.3.6", "server version");
    await fillLogin(page, c.username, c.password);
    await page.click("#click_login");
    await page.waitForURL(`**${c.target}`);
    assert.deepEqual(await localStorageOf(page), c.session);

    const { requests } = await control("GET", "requests");
    const sent = requests.filter((r) => r.method === "POST").map((r) => [r.path, r.content_type, r.body]);
    const { operators } = await control("GET", "state");
    const fingerprint = operators.find((o) => o.username === c.username).fingerprint;
    assert.match(fingerprint, /^[0-9a-f]{32}$/);
    assert.deepEqual(sent, [
      ["/andarbahar/get_current_version", null, ""],
      ["/counter/login2", "application/x-www-form-urlencoded; charset=UTF-8",
        `username=${c.username}&password=${c.password}&fingerprint=${fingerprint}&os=windows`],
      ["/andarbahar/get_game_granted", "application/x-www-form-urlencoded; charset=UTF-8", `user_name=${c.username}&game=andar_bahar`],
    ]);
    await close();
  });
}

test("a wrong password shows the server's refusal and stores nothing", async () => {
  const { page, close } = await open();
  await fillLogin(page, "demo1", "wrong");
  await page.click("#click_login");
  await waitFor(async () => (await labelText(page)) === "Invalid username or password", "refusal");
  assert.deepEqual(await localStorageOf(page), {});
  await close();
});

test("a strict update set on the server locks the login", async () => {
  await control("POST", "settings", { version: "1.4.0", is_strickt_update: "true" });
  const { page, close } = await open();
  await page.locator(".UpdateModal").waitFor();
  assert.equal(await page.locator("#UpdateModalCrossButton").isVisible(), false);
  assert.equal(await page.locator(".server_version").textContent(), "1.4.0");
  assert.equal(await page.locator(".running_version").textContent(), "1.3.6");
  assert.equal(await page.locator("#click_login").evaluate((e) => getComputedStyle(e).pointerEvents), "none");
  await close();
});
