// The pages as the program ships them: the store's login page, its device
// fingerprint module and the game page it routes to, against the demo
// server's seeded operators.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { createPageSession } from "./harness/index.js";

// [operator, password, page the login routes to]
const OPERATORS = [
  ["demo1", "demo1pass", "/Andarbahar/game.html"],
  ["demo2", "demo2pass", "/game/game.html"],
];

describe("login through the store", () => {
  let session;
  before(async () => (session = await createPageSession()));
  after(() => session?.close());

  for (const [username, password, target] of OPERATORS) {
    it(`${username} logs in and is routed to ${target}`, async () => {
      await session.demo.reset();
      const { page, pageErrors } = await session.openPage("/index.html");
      await page.fill("#username", username);
      await page.fill("#password", password);
      assert.deepEqual(pageErrors, [], "the login page loads cleanly from the store");
      await page.click("#click_login");
      await page.waitForURL(`${session.pageUrl}${target}`, { timeout: 15000 });

      const [login] = await session.demo.requests({ path: "/counter/login2" });
      const form = [...new URLSearchParams(login.body)];
      assert.deepEqual(form.map(([k]) => k), ["username", "password", "fingerprint", "os"]);
      assert.match(form[2][1], /^[0-9a-f]{32}$/, "the store's fingerprint module gives the visitor id");
      const { operators } = await session.demo.state();
      assert.equal(operators.find((o) => o.username === username).fingerprint, form[2][1]);
      assert.equal(await page.evaluate(() => localStorage.getItem("user_name")), username);
    });
  }
});
