// Every endpoint answers in the form its callers use, with the records and
// field names the pages read; the wrong form is refused.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { FINGERPRINT, startServer } from "./helpers.js";

const ISO = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;
const today = new Date();
const TODAY = `${today.getFullYear()}-${String(today.getMonth() + 1).padStart(2, "0")}-${String(today.getDate()).padStart(2, "0")}`;

function assertCurrentGame(rec, maxRemain) {
  assert.equal(typeof rec.id, "number");
  assert.match(rec.start_time, ISO);
  assert.match(rec.end_time, ISO);
  assert.ok(Number.isInteger(rec.remain_time) && rec.remain_time > 0 && rec.remain_time <= maxRemain, `remain_time ${rec.remain_time}`);
}

function assertAndarBaharResult(r) {
  assert.ok(Number.isInteger(r.andar) && r.andar >= 0 && r.andar <= 9);
  assert.ok(Number.isInteger(r.bahar) && r.bahar >= 0 && r.bahar <= 9);
  assert.match(r.x_val, /^\d+x$/);
}

function assertCardResult(r, faces) {
  assert.ok(faces.includes(r.res_1), r.res_1);
  assert.ok(["spead", "dimond", "club", "heart"].includes(r.res_2), r.res_2);
  assert.match(r.res_3, /^([1-9]|1\d|20)x$/);
}

// [endpoint, call, check of the envelope's extras]
const CASES = [
  ["counter/login2", (s) => s.form("/counter/login2", { username: "demo1", password: "demo1pass", fingerprint: FINGERPRINT, os: "windows" }),
    (x) => assert.deepEqual(x[0], { id: 17, username: "demo1", balance: 10000, comision_percentage: 4, version: "1.3.6" })],
  ["andarbahar/get_current_version", (s) => s.formWithoutKeys("/andarbahar/get_current_version"),
    (x) => assert.deepEqual(x[0], { version: "1.3.6", is_strickt_update: "false" })],
  ["andarbahar/get_game_granted", (s) => s.form("/andarbahar/get_game_granted", { user_name: "demo2", game: "andar_bahar" }),
    (x) => assert.equal(x[0].isGranted, false)],
  ["lucky_card_timer_16/get_game_granted", (s) => s.form("/lucky_card_timer_16/get_game_granted", { user_name: "demo2", game: "lucky_card_16" }),
    (x) => assert.equal(x[0].isGranted, true)],
  ["counter/fetch_balance", (s) => s.form("/counter/fetch_balance", { username: "demo2" }),
    (x) => assert.equal(x[0].balance, 5000)],
  ["andarbahar/get_current_game (bare)", (s) => s.bare("/andarbahar/get_current_game"), (x) => assertCurrentGame(x[0], 150)],
  ["lucky_card/get_current_game (form)", (s) => s.form("/lucky_card/get_current_game", { userId: "17" }), (x) => assertCurrentGame(x[0], 100)],
  ["lucky_card_timer_16/get_current_game (form)", (s) => s.form("/lucky_card_timer_16/get_current_game", { userId: "17" }),
    (x) => assertCurrentGame(x[0], 100)],
  ["andarbahar/get_last_50_results", (s) => s.bare("/andarbahar/get_last_50_results"), (x) => {
    assert.equal(x.length, 50);
    assert.match(x[0].end_time, ISO);
    assert.ok(x[0].end_time > x[1].end_time, "newest first");
    x.forEach((row) => assertAndarBaharResult(row.result));
  }],
  ["counter/fetch_game_history (12 cards)", (s) => s.formWithoutKeys("/counter/fetch_game_history"), (x) => {
    assert.equal(x.length, 10);
    assert.match(x[0].start_time, ISO);
    x.forEach((row) => assertCardResult(row.result, ["J", "Q", "K"]));
  }],
  ["lucky_card_timer_16/fetch_game_history", (s) => s.formWithoutKeys("/lucky_card_timer_16/fetch_game_history"), (x) => {
    assert.equal(x.length, 10);
    x.forEach((row) => assertCardResult(row.result, ["A", "J", "Q", "K"]));
  }],
  ["andarbahar/get_all_results", (s) => s.json("/andarbahar/get_all_results", { day: TODAY }), (x) => {
    // The seeded past draws may cross midnight; every row is today's and carries an object.
    x.forEach((row) => assertAndarBaharResult(row.result));
  }],
  ["lucky_card/get_game_history", (s) => s.json("/lucky_card/get_game_history", { user_name: "demo1" }), (x) => assert.deepEqual(x, [])],
  ["lucky_card_timer_16/get_log_data", (s) => s.json("/lucky_card_timer_16/get_log_data", { user_name: "demo1" }), (x) => assert.deepEqual(x, [])],
  ["andarbahar/get_game_report", (s) => s.json("/andarbahar/get_game_report", { user_name: "demo1", start_date: TODAY, end_date: TODAY, game_type: "all" }),
    (x) => assert.deepEqual(x, [])],
  ["lucky_card/claim_all_tickets", (s) => s.json("/lucky_card/claim_all_tickets", { user_name: "demo1" }), (x) => assert.deepEqual(x, [])],
];

describe("endpoints answer their callers' form", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  for (const [name, call, check] of CASES) {
    it(name, async () => {
      const { status, headers, body } = await call(s);
      assert.equal(status, 200);
      assert.match(headers.get("content-type"), /^application\/json/);
      assert.equal(body.status, "success", body.message);
      assert.equal(typeof body.message, "string");
      assert.ok(Array.isArray(body.extras));
      check(body.extras);
    });
  }

  it("game results: an object before publishing is refused, after it carries the draw's result", async () => {
    const current = (await s.bare("/andarbahar/get_current_game")).body.extras[0];
    const early = await s.json("/andarbahar/get_game_result", { game_id: current.id });
    assert.deepEqual([early.body.status, early.body.extras], ["error", []]);
    const result = { andar: 4, bahar: 0, x_val: "2x" };
    await s.control("POST", "clock", { family: "andarbahar", remain_time: 2, result, frozen: true });
    const late = await s.json("/andarbahar/get_game_result", { game_id: current.id });
    assert.deepEqual(late.body.extras[0].result, result);

    const card = (await s.form("/lucky_card/get_current_game", { userId: "17" })).body.extras[0];
    const cardResult = { res_1: "Q", res_2: "dimond", res_3: "3x" };
    await s.control("POST", "clock", { family: "lucky_card", remain_time: 10, result: cardResult, frozen: true });
    const viaForm = await s.form("/lucky_card/get_game_result", { game_id: String(card.id) });
    assert.deepEqual(viaForm.body.extras[0].result, cardResult);
  });
});

// [what is wrong, call, expected HTTP status]
const WRONG_FORMS = [
  ["JSON sent to a form endpoint", (s) => s.json("/counter/fetch_balance", { username: "demo1" }), 415],
  ["form sent to a JSON endpoint", (s) => s.form("/andarbahar/get_game_history", { user_name: "demo1" }), 415],
  ["JSON endpoint with a body that is not JSON", (s) => s.json("/andarbahar/get_log_data", undefined), 400],
  ["JSON array in place of an object", (s) => s.json("/andarbahar/get_log_data", ["demo1"]), 400],
  ["a key missing", (s) => s.json("/andarbahar/get_win_amount", { game_id: "1" }), 400],
  ["form keys missing", (s) => s.formWithoutKeys("/counter/login2"), 400],
  ["an endpoint of another family", (s) => s.bare("/counter/get_last_50_results"), 404],
  ["the 12-card strip under its own family", (s) => s.formWithoutKeys("/lucky_card/fetch_game_history"), 404],
];

describe("calls in the wrong form are refused with an error envelope", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  for (const [name, call, status] of WRONG_FORMS) {
    it(name, async () => {
      const res = await call(s);
      assert.equal(res.status, status);
      assert.equal(res.body.status, "error");
      assert.deepEqual(res.body.extras, []);
    });
  }

  it("GET on an endpoint is not a call", async () => {
    const res = await fetch(`${s.url}/counter/fetch_balance`);
    assert.equal(res.status, 405);
  });
});

// [what, call, expected message]
const REFUSALS = [
  ["wrong password", (s) => s.form("/counter/login2", { username: "demo1", password: "nope", fingerprint: FINGERPRINT, os: "windows" }), "Invalid username or password"],
  ["unknown operator", (s) => s.form("/counter/login2", { username: "ghost", password: "", fingerprint: FINGERPRINT, os: "windows" }), "Invalid username or password"],
  ["login without a device fingerprint", (s) => s.form("/counter/login2", { username: "demo1", password: "demo1pass", fingerprint: "", os: "windows" }), "Device not recognised"],
  ["balance of an unknown operator", (s) => s.form("/counter/fetch_balance", { username: "ghost" }), "User not found"],
  ["grant of an unknown game", (s) => s.form("/andarbahar/get_game_granted", { user_name: "demo1", game: "poker" }), "Unknown game"],
  ["card game for an unknown user id", (s) => s.form("/lucky_card/get_current_game", { userId: "999" }), "User not found"],
  ["results of a day that does not exist", (s) => s.json("/lucky_card/get_all_results", { day: "2025-03-00" }), "Invalid date"],
  ["report of an unknown game type", (s) => s.json("/andarbahar/get_game_report", { user_name: "demo1", start_date: "2025-03-01", end_date: "2025-03-02", game_type: "dice" }), "Unknown game type"],
  ["result of an unknown game", (s) => s.json("/andarbahar/get_game_result", { game_id: 1 }), "Game not found"],
];

describe("refusals are envelopes with an empty list and the reason", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  for (const [name, call, message] of REFUSALS) {
    it(name, async () => {
      const res = await call(s);
      assert.equal(res.status, 200);
      assert.deepEqual(res.body, { status: "error", message, extras: [] });
    });
  }
});
