// The pages call from another origin: every answer, errors included, and the
// preflight of JSON calls carry the cross-origin headers for the pages'
// origins, and for no one else.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { startServer } from "./helpers.js";

// [what, request]
const ANSWERS = [
  ["success", { path: "/counter/fetch_balance", method: "POST", type: "application/x-www-form-urlencoded", body: "username=demo1" }],
  ["refusal", { path: "/counter/fetch_balance", method: "POST", type: "application/x-www-form-urlencoded", body: "username=ghost" }],
  ["wrong form", { path: "/andarbahar/get_log_data", method: "POST", type: "text/plain", body: "x" }],
  ["unknown endpoint", { path: "/counter/nothing", method: "POST" }],
  ["scripted 500", { path: "/andarbahar/get_game_history", method: "POST", type: "application/json", body: "{}", script: { status: 500, envelope: { status: "error", message: "boom", extras: [] } } }],
  ["scripted HTML body", { path: "/counter/fetch_balance", method: "POST", script: { status: 200, body: "<html>oops</html>" } }],
  ["Retry probe", { path: "/", method: "GET" }],
];

const ORIGINS = [
  ["the terminal's local origin", "app://localhost", true],
  ["a loopback test page", "http://127.0.0.1:43123", true],
  ["localhost test page", "http://localhost:8080", true],
  ["a foreign site", "https://evil.example", false],
  ["a look-alike host", "http://127.0.0.1.evil.example", false],
];

describe("cross-origin answers", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  for (const [what, req] of ANSWERS) {
    for (const [who, origin, allowed] of ORIGINS) {
      it(`${what} for ${who}`, async () => {
        if (req.script) await s.control("POST", "script", { path: req.path, ...req.script });
        const res = await fetch(s.url + req.path, {
          method: req.method,
          headers: { Origin: origin, ...(req.type ? { "Content-Type": req.type } : {}) },
          body: req.body,
        });
        await res.arrayBuffer();
        assert.equal(res.headers.get("access-control-allow-origin"), allowed ? origin : null);
        assert.match(res.headers.get("vary") ?? "", /Origin/);
      });
    }
  }

  it("the preflight of a JSON call allows POST with a JSON content type", async () => {
    const res = await fetch(`${s.url}/andarbahar/get_win_amount`, {
      method: "OPTIONS",
      headers: { Origin: "app://localhost", "Access-Control-Request-Method": "POST", "Access-Control-Request-Headers": "content-type" },
    });
    assert.equal(res.status, 204);
    assert.equal(res.headers.get("access-control-allow-origin"), "app://localhost");
    assert.match(res.headers.get("access-control-allow-methods"), /POST/);
    assert.match(res.headers.get("access-control-allow-headers"), /Content-Type/i);
  });

  it("a preflight from a foreign origin is not allowed", async () => {
    const res = await fetch(`${s.url}/andarbahar/get_win_amount`, {
      method: "OPTIONS",
      headers: { Origin: "https://evil.example", "Access-Control-Request-Method": "POST" },
    });
    assert.equal(res.headers.get("access-control-allow-origin"), null);
    assert.equal(res.headers.get("access-control-allow-methods"), null);
  });

  it("a preflight does not use up an answer scripted for the call", async () => {
    await s.control("POST", "script", { path: "/lucky_card/get_log_data", status: 503, body: "down" });
    const pre = await fetch(`${s.url}/lucky_card/get_log_data`, { method: "OPTIONS", headers: { Origin: "app://localhost" } });
    assert.equal(pre.status, 204);
    const call = await s.json("/lucky_card/get_log_data", { user_name: "demo1" });
    assert.equal(call.status, 503);
  });
});
