// Answers held back as a slow network holds them: still the server's own
// answers, only late.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { cardBid, connectChannel, nextEvent, startServer } from "./helpers.js";

const CURRENT_GAME = "/lucky_card/get_current_game";

describe("a delayed HTTP answer", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  // The order in which answers came back.
  const arrivals = [];
  const arrivedOn = async (path, count = 1) => {
    const deadline = Date.now() + 3000;
    for (;;) {
      const { requests } = (await s.control("GET", "requests")).body;
      if (requests.filter((r) => r.path === path && r.method === "POST").length >= count) return;
      assert.ok(Date.now() < deadline, `${count} calls did not arrive`);
      await new Promise((r) => setTimeout(r, 20));
    }
  };
  const currentGame = (label) =>
    s.form(CURRENT_GAME, { userId: "17" }).then((res) => (arrivals.push(label), res));

  it("is the answer made on arrival, sent late; the next calls are answered as usual", async () => {
    await s.control("POST", "clock", { family: "lucky_card", remain_time: 50 });
    const { body: set } = await s.control("POST", "delay", { path: CURRENT_GAME, delay_ms: 5000, times: 2 });
    assert.equal(set.pending, 1);
    arrivals.length = 0;
    const t0 = Date.now();
    const late = [currentGame("first"), currentGame("second")];
    await arrivedOn(CURRENT_GAME, 2);
    // Sent after both delayed calls arrived, answered before them.
    const prompt = await currentGame("third");
    const [first, second] = await Promise.all(late);
    assert.ok(Date.now() - t0 >= 5000);
    assert.deepEqual(arrivals, ["third", "first", "second"]);
    const fresh = await currentGame("fourth");
    const game = (res) => res.body.extras[0];
    assert.equal(first.status, 200);
    assert.equal(first.body.status, "success");
    assert.equal(game(first).id, game(prompt).id);
    // Made when it arrived: more seconds left than a call made after it came.
    assert.ok(game(first).remain_time <= 50 && game(first).remain_time > game(fresh).remain_time,
      `${game(first).remain_time} then ${game(fresh).remain_time}`);
    assert.equal(game(second).remain_time, game(first).remain_time);
  });

  it("holds the call itself, not its preflight, and no other path", async () => {
    await s.control("POST", "delay", { path: "/andarbahar/get_win_amount", delay_ms: 3000 });
    const preflight = await fetch(`${s.url}/andarbahar/get_win_amount`, {
      method: "OPTIONS",
      headers: { Origin: "app://localhost", "Access-Control-Request-Method": "POST" },
    });
    assert.equal(preflight.status, 204);
    const order = [];
    const late = s.json("/andarbahar/get_win_amount", { game_id: "1", user_name: "demo1" }).then((r) => (order.push("win"), r));
    await arrivedOn("/andarbahar/get_win_amount");
    await s.form("/counter/fetch_balance", { username: "demo1" }).then(() => order.push("balance"));
    const answer = await late;
    assert.deepEqual(order, ["balance", "win"]);
    assert.equal(answer.headers.get("access-control-allow-origin"), "app://localhost");
    assert.equal(answer.body.status, "error", "the server's own refusal of an unknown game, late");
  });
});

describe("a delayed event", () => {
  let s;
  let socket;
  before(async () => {
    s = await startServer();
    ({ socket } = await connectChannel(s.url));
  });
  after(async () => {
    socket.close();
    await s.close();
  });

  it("bidd_success: the bid is booked at once, its answer comes late and whole", async () => {
    const gameId = (await s.control("GET", "state")).body.games.lucky_card.id;
    await s.control("POST", "delay", { event: "bidd_success", delay_ms: 3000 });
    let answered = false;
    const late = nextEvent(socket, ["bidd_success"], 15000).then((got) => ((answered = true), got));
    const bid = cardBid(12, gameId, { JH: 10 }, { ticketId: "LATE000001" });
    const t0 = Date.now();
    socket.emit("bid_placed", bid);
    const deadline = Date.now() + 10000;
    let tickets = [];
    while (tickets.length === 0 && Date.now() < deadline) {
      tickets = (await s.control("GET", "state")).body.tickets;
    }
    assert.equal(tickets.length, 1, "booked");
    assert.equal(answered, false, "booked before its answer left");
    const { payload } = await late;
    assert.ok(Date.now() - t0 >= 3000);
    assert.equal(payload.ticket_id, tickets[0].ticket_id);
    assert.equal(payload.ticket_id, "LATE000001");
    assert.deepEqual(payload.bid_data, bid.bid_data);

    // Used once: the next bid is answered at once.
    const next = nextEvent(socket, ["bidd_success"], 2500);
    socket.emit("bid_placed", cardBid(12, gameId, { QS: 10 }, { ticketId: "LATE000002" }));
    assert.equal((await next).payload.ticket_id, "LATE000002");
  });
});

describe("delay requests", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  it("bad ones are refused and none of a list is kept", async () => {
    const BAD = [
      {},
      { delay_ms: 100 },
      { path: CURRENT_GAME, event: "bidd_success", delay_ms: 100 },
      { path: "lucky_card/get_current_game", delay_ms: 100 },
      { event: "", delay_ms: 100 },
      { path: CURRENT_GAME },
      { path: CURRENT_GAME, delay_ms: -1 },
      { path: CURRENT_GAME, delay_ms: "500" },
      { path: CURRENT_GAME, delay_ms: 100, times: 0 },
      { path: CURRENT_GAME, delay_ms: 100, times: 1.5 },
      [{ path: CURRENT_GAME, delay_ms: 100 }, { event: "bidd_success" }],
      null,
    ];
    for (const body of BAD) {
      const res = await s.control("POST", "delay", body);
      assert.equal(res.status, 400, JSON.stringify(body));
    }
    assert.equal((await s.control("POST", "delay", { event: "bidd_success", delay_ms: 10 })).body.pending, 1);
  });

  it("DELETE and a reset drop every waiting delay", async () => {
    for (const clear of [() => s.control("DELETE", "delay"), () => s.control("POST", "reset")]) {
      await s.control("POST", "delay", [{ path: CURRENT_GAME, delay_ms: 60000, times: 5 }, { event: "bidd_success", delay_ms: 60000 }]);
      await clear();
      assert.equal((await s.control("POST", "delay", { path: CURRENT_GAME, delay_ms: 10 })).body.pending, 1);
      await s.control("DELETE", "delay");
    }
  });
});
