// The control interface: scripted answers, the request log with raw bodies,
// clocks and reset.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { andarBaharBid, connectChannel, nextEvent, startServer } from "./helpers.js";

describe("scripted answers", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  // [what, script, check of the raw answer]
  const CASES = [
    ["a status with an envelope", { status: 500, envelope: { status: "error", message: "x", extras: [] } }, async (res) => {
      assert.equal(res.status, 500);
      assert.deepEqual(await res.json(), { status: "error", message: "x", extras: [] });
    }],
    ["a body that is not JSON", { body: "<html>maintenance</html>" }, async (res) => {
      assert.equal(res.status, 200);
      assert.match(res.headers.get("content-type"), /text\/html/);
      assert.equal(await res.text(), "<html>maintenance</html>");
    }],
    ["an envelope the real answer would not give", { envelope: { status: "nope", message: "m", extras: [{ balance: "1500.5" }] } }, async (res) => {
      assert.deepEqual((await res.json()).extras, [{ balance: "1500.5" }]);
    }],
  ];
  for (const [what, script, check] of CASES) {
    it(what, async () => {
      await s.control("POST", "script", { path: "/counter/fetch_balance", ...script });
      const call = () => fetch(`${s.url}/counter/fetch_balance`, { method: "POST", headers: { "Content-Type": "application/x-www-form-urlencoded" }, body: "username=demo1" });
      await check(await call());
      const normal = await (await call()).json();
      assert.equal(normal.extras[0].balance, 10000, "a scripted answer is used once");
    });
  }

  it("an answer scripted several times and with a delay", async () => {
    await s.control("POST", "script", { path: "/andarbahar/get_last_50_results", status: 502, times: 2, delay_ms: 150 });
    const t0 = Date.now();
    const statuses = [];
    for (let i = 0; i < 3; i++) statuses.push((await fetch(`${s.url}/andarbahar/get_last_50_results`, { method: "POST" })).status);
    assert.deepEqual(statuses, [502, 502, 200]);
    assert.ok(Date.now() - t0 >= 300);
  });

  it("a dropped connection", async () => {
    await s.control("POST", "script", { path: "/", method: "GET", drop: true });
    await assert.rejects(fetch(`${s.url}/`));
    assert.equal((await fetch(`${s.url}/`)).status, 200);
  });

  it("a script without a path is refused", async () => {
    const res = await s.control("POST", "script", { status: 500 });
    assert.equal(res.status, 400);
  });
});

describe("request log", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  it("keeps method, path, content type and the raw body in arrival order", async () => {
    await s.control("DELETE", "requests");
    await s.form("/counter/login2", { username: "demo1", password: "p&w=1", fingerprint: "f", os: "windows" });
    await s.json("/andarbahar/get_win_amount", { game_id: "5", user_name: "demo1" });
    await s.bare("/andarbahar/get_current_game");
    const { requests } = (await s.control("GET", "requests")).body;
    assert.deepEqual(
      requests.map((r) => [r.method, r.path, r.content_type, r.body]),
      [
        ["POST", "/counter/login2", "application/x-www-form-urlencoded; charset=UTF-8", "username=demo1&password=p%26w%3D1&fingerprint=f&os=windows"],
        ["POST", "/andarbahar/get_win_amount", "application/json", '{"game_id":"5","user_name":"demo1"}'],
        ["POST", "/andarbahar/get_current_game", null, ""],
      ],
    );
    assert.equal(requests[0].origin, "app://localhost");
    const since = (await s.control("GET", `requests?since=${requests[1].seq}`)).body.requests;
    assert.deepEqual(since.map((r) => r.path), ["/andarbahar/get_current_game"]);
  });

  it("control calls are not logged and refuse bad input", async () => {
    await s.control("DELETE", "requests");
    assert.equal((await s.control("POST", "clock", { family: "poker", remain_time: 3 })).status, 400);
    assert.equal((await s.control("POST", "clock", { family: "__proto__", remain_time: 3 })).status, 400);
    assert.equal((await s.control("POST", "clock", { family: "andarbahar", result: { andar: 10, bahar: 1, x_val: "1x" } })).status, 400);
    assert.equal((await s.control("POST", "clock", { family: "lucky_card", result: { res_1: "A", res_2: "heart", res_3: "1x" } })).status, 400);
    assert.equal((await s.control("GET", "nothing")).status, 404);
    assert.deepEqual((await s.control("GET", "requests")).body.requests, []);
  });
});

describe("clock and reset", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  it("sets the remaining time, holds it when frozen and starts the next draw at 0", async () => {
    const set = await s.control("POST", "clock", { family: "andarbahar", remain_time: 20, frozen: true });
    const game = async () => (await s.bare("/andarbahar/get_current_game")).body.extras[0];
    await new Promise((r) => setTimeout(r, 1100));
    assert.equal((await game()).remain_time, 20);
    const ended = await s.control("POST", "clock", { family: "andarbahar", remain_time: 0 });
    assert.equal(ended.body.previous_id, set.body.current.id);
    const next = await game();
    assert.equal(next.id, set.body.current.id + 1);
    assert.equal(next.remain_time, 150);
    const strip = (await s.bare("/andarbahar/get_last_50_results")).body.extras;
    assert.equal(strip[0].game_id, set.body.current.id);
  });

  it("reset brings back the seeded operators and an empty log", async () => {
    await s.control("POST", "operator", { username: "demo1", balance: 1, grants: { andar_bahar: false } });
    await s.control("POST", "settings", { version: "1.3.7", is_strickt_update: "true" });
    await s.control("POST", "reset");
    const balance = await s.form("/counter/fetch_balance", { username: "demo1" });
    assert.equal(balance.body.extras[0].balance, 10000);
    const grant = await s.form("/andarbahar/get_game_granted", { user_name: "demo1", game: "andar_bahar" });
    assert.equal(grant.body.extras[0].isGranted, true);
    const version = await s.formWithoutKeys("/andarbahar/get_current_version");
    assert.deepEqual(version.body.extras[0], { version: "1.3.6", is_strickt_update: "false" });
    const { requests } = (await s.control("GET", "requests")).body;
    assert.equal(requests.length, 3);
  });

  it("a channel opened before a reset books its bids on the fresh state", async () => {
    const { socket } = await connectChannel(s.url);
    await s.control("POST", "operator", { username: "demo1", balance: 50 });
    await s.control("POST", "reset");
    const id = (await s.control("GET", "state")).body.games.andarbahar.id;
    const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
    socket.emit("bid_placed_andar_bahar", andarBaharBid(id, { 37: 100 }));
    const { name, payload } = await answer;
    socket.close();
    assert.equal(name, "bidd_success", JSON.stringify(payload));
    const balance = await s.form("/counter/fetch_balance", { username: "demo1" });
    assert.equal(balance.body.extras[0].balance, 9900);
  });
});

describe("injected channel faults", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  const currentId = async () => (await s.control("GET", "state")).body.games.andarbahar.id;
  const ticketCount = async () => (await s.control("GET", "state")).body.tickets.length;

  it("an outage closes open channels and refuses new ones until it is over", async () => {
    const { socket } = await connectChannel(s.url);
    const closed = new Promise((r) => socket.once("disconnect", r));
    const answer = await s.control("POST", "channel", { down_seconds: 0.6 });
    assert.equal(answer.body.dropped, 1);
    assert.equal(await closed, "transport close", "seen as a lost network, so clients reconnect");
    const during = await connectChannel(s.url);
    during.socket.close();
    assert.ok(during.error, "refused while down");
    await new Promise((r) => setTimeout(r, 700));
    const afterwards = await connectChannel(s.url);
    afterwards.socket.close();
    assert.equal(afterwards.error, null);
    const { events } = (await s.control("GET", "events")).body;
    assert.ok(events.some((e) => e.direction === "refused" && e.event === "Channel down"));
  });

  it("down_seconds 0 ends an outage at once", async () => {
    await s.control("POST", "channel", { down_seconds: 30 });
    await s.control("POST", "channel", { down_seconds: 0 });
    const { socket, error } = await connectChannel(s.url);
    socket.close();
    assert.equal(error, null);
  });

  // [mode, fault, what the page receives, whether the bid is booked]
  const CASES = [
    ["fail", { message: "Server busy" }, "bid_failed", false],
    ["fail", { message: "Server busy", delay_ms: 300 }, "bid_failed", false],
    ["swallow_success", {}, null, true],
    ["delay_success", { delay_ms: 300 }, "bidd_success", true],
  ];
  for (const [mode, extra, expected, booked] of CASES) {
    it(`the next bid's answer: ${mode}${extra.delay_ms ? " after " + extra.delay_ms + " ms" : ""}`, async () => {
      const { socket } = await connectChannel(s.url);
      const tickets = await ticketCount();
      await s.control("POST", "bid_fault", { mode, ...extra });
      const t0 = Date.now();
      const answer = nextEvent(socket, ["bidd_success", "bid_failed"], 800).catch(() => null);
      socket.emit("bid_placed_andar_bahar", andarBaharBid(await currentId(), { 37: 10 }));
      const got = await answer;
      assert.equal(got?.name ?? null, expected);
      if (mode === "fail") assert.equal(got.payload.message, "Server busy");
      if (extra.delay_ms) assert.ok(Date.now() - t0 >= extra.delay_ms);
      assert.equal(await ticketCount(), tickets + (booked ? 1 : 0));
      // The fault is used once: the next bid is answered normally.
      const next = nextEvent(socket, ["bidd_success", "bid_failed"]);
      socket.emit("bid_placed_andar_bahar", andarBaharBid(await currentId(), { 38: 10 }));
      assert.equal((await next).name, "bidd_success");
      socket.close();
    });
  }

  it("a fault for one game leaves the others' bids alone", async () => {
    const { socket } = await connectChannel(s.url);
    await s.control("POST", "bid_fault", { mode: "fail", family: "lucky_card", times: 2 });
    const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
    socket.emit("bid_placed_andar_bahar", andarBaharBid(await currentId(), { 37: 10 }));
    assert.equal((await answer).name, "bidd_success");
    await s.control("DELETE", "bid_fault");
    socket.close();
  });

  it("bad fault requests are refused", async () => {
    for (const [path, body] of [
      ["channel", { down_seconds: -1 }],
      ["channel", {}],
      ["bid_fault", { mode: "explode" }],
      ["bid_fault", { mode: "fail", family: "poker" }],
      ["bid_fault", { mode: "fail", times: 0 }],
    ]) {
      assert.equal((await s.control("POST", path, body)).status, 400, JSON.stringify(body));
    }
  });
});

describe("shorter draws", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  it("draw_seconds sets the length of the draws that start from then on", async () => {
    const set = await s.control("POST", "clock", { family: "lucky_card", draw_seconds: 30 });
    assert.equal(set.body.current.draw_seconds, 30);
    assert.ok(set.body.current.remain_time > 30, "the running draw keeps its length");
    await s.control("POST", "clock", { family: "lucky_card", remain_time: 0 });
    const asked = Date.now();
    const next = (await s.control("GET", "state")).body.games.lucky_card;
    assert.equal(next.remain_time, 30);
    const end = Date.parse(next.end_time);
    assert.ok(end > asked + 29000 && end <= Date.now() + 30000, `ends 30 s after it started: ${next.end_time}`);
    assert.equal(next.open, true);
  });

  it("a draw too short to bet in is refused", async () => {
    const res = await s.control("POST", "clock", { family: "lucky_card", draw_seconds: 15 });
    assert.equal(res.status, 400);
  });
});

describe("state file", () => {
  it("a stopped server starts again with its balances, tickets, draws and logs", async () => {
    const dir = mkdtempSync(join(tmpdir(), "demo-state-"));
    const stateFile = join(dir, "state.json");
    const first = await startServer({ stateFile });
    const { socket } = await connectChannel(first.url);
    const before = (await first.control("GET", "state")).body;
    const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
    socket.emit("bid_placed_andar_bahar", andarBaharBid(before.games.andarbahar.id, { 37: 25 }));
    const { payload } = await answer;
    socket.close();
    await first.control("POST", "clock", { family: "lucky_card", draw_seconds: 40 });
    const { events: eventsBefore } = (await first.control("GET", "events")).body;
    await first.close();

    const second = await startServer({ stateFile });
    try {
      const after = (await second.control("GET", "state")).body;
      assert.equal(after.operators.find((o) => o.username === "demo1").balance, 9975);
      assert.deepEqual(after.tickets.map((t) => t.ticket_id), [payload.ticket_id]);
      assert.equal(after.games.andarbahar.id, before.games.andarbahar.id, "the same draw runs on");
      assert.equal(after.games.lucky_card.draw_seconds, 40);
      const history = await second.json("/andarbahar/get_game_history", { user_name: "demo1" });
      assert.equal(history.body.extras[0]?.game_no, payload.ticket_id, JSON.stringify(history.body));
      const { events } = (await second.control("GET", "events")).body;
      assert.deepEqual(events.slice(0, eventsBefore.length), eventsBefore);
    } finally {
      await second.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe("state", () => {
  it("shows each ticket's board only when asked", async () => {
    const s = await startServer();
    try {
      const { socket } = await connectChannel(s.url);
      const id = (await s.control("GET", "state")).body.games.andarbahar.id;
      const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
      socket.emit("bid_placed_andar_bahar", andarBaharBid(id, { 37: 10, A_3: 5 }));
      await answer;
      socket.close();
      const [plain] = (await s.control("GET", "state")).body.tickets;
      assert.equal(plain.bids, undefined);
      const [full] = (await s.control("GET", "state?bids=1")).body.tickets;
      assert.equal(full.bids["37"], 10);
      assert.equal(full.bids.A_3, 5);
    } finally {
      await s.close();
    }
  });
});
