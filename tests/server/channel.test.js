// The event channel: the handshake is checked, bids are booked against the
// game's clock and the operator's balance, and pushed events arrive.
import { after, afterEach, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { andarBaharBid, cardBid, connectChannel, nextEvent, startServer } from "./helpers.js";

describe("handshake", () => {
  let s;
  before(async () => (s = await startServer({ socketToken: "t0ken" })));
  after(() => s.close());

  // [what, options, refused]
  const CASES = [
    ["the right token, group and operator", { token: "t0ken" }, false],
    ["a wrong token", { token: "demo-token" }, true],
    ["no token", { token: undefined }, true],
    ["another group", { token: "t0ken", group: "admin" }, true],
    ["an unknown operator", { token: "t0ken", userName: "ghost" }, true],
    ["the terminal's own origin", { token: "t0ken", origin: "app://localhost" }, false],
    ["a foreign page's origin", { token: "t0ken", origin: "https://evil.example" }, true],
  ];
  for (const [what, options, refused] of CASES) {
    it(`${what} is ${refused ? "refused" : "accepted"}`, async () => {
      const { socket, error } = await connectChannel(s.url, options);
      socket.close();
      assert.equal(error !== null, refused, error?.message);
    });
  }

  it("logs the refusal and every event sent and received", async () => {
    await s.control("DELETE", "events");
    const { socket } = await connectChannel(s.url, { token: "t0ken" });
    socket.emit("manual_connect", { user_id: "demo1" });
    socket.emit("heartbeat", "demo1");
    // Logged in the order sent: the heartbeat there means both are.
    const logged = async () => (await s.control("GET", "events")).body.events.some((e) => e.event === "heartbeat");
    for (const start = Date.now(); !(await logged()); ) {
      assert.ok(Date.now() - start < 3000, "the heartbeat was not logged within 3 s");
      await new Promise((r) => setTimeout(r, 20));
    }
    socket.close();
    await connectChannel(s.url, { token: "bad" }).then(({ socket: refused }) => refused.close());
    const { events } = (await s.control("GET", "events")).body;
    const seen = events.map((e) => [e.direction, e.event, JSON.stringify(e.args)]);
    assert.deepEqual(seen.filter(([d]) => d === "in"), [
      ["in", "manual_connect", '[{"user_id":"demo1"}]'],
      ["in", "heartbeat", '["demo1"]'],
    ]);
    assert.ok(seen.some(([d, e]) => d === "refused" && e === "Invalid token"));
  });
});

describe("bids", () => {
  let s;
  let socket;
  before(async () => (s = await startServer()));
  after(() => s.close());
  afterEach(() => socket?.close());

  const currentId = async (family) => (await s.control("GET", "state")).body.games[family].id;
  const balance = async (name = "demo1") => (await s.form("/counter/fetch_balance", { username: name })).body.extras[0].balance;

  it("an Andar Bahar bid is accepted, gets a ticket id and debits the balance", async () => {
    ({ socket } = await connectChannel(s.url));
    const before = await balance();
    const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
    socket.emit("bid_placed_andar_bahar", andarBaharBid(await currentId("andarbahar"), { 37: 10, A_3: 5 }));
    const { name, payload } = await answer;
    assert.equal(name, "bidd_success", JSON.stringify(payload));
    assert.match(payload.ticket_id, /^[A-Z0-9]{10}$/);
    assert.equal(payload.amount, 15);
    assert.equal(payload.bid_data, undefined);
    assert.equal(await balance(), before - 15);
  });

  it("card bids are accepted with bid_data echoed and the page's ticket id", async () => {
    ({ socket } = await connectChannel(s.url));
    for (const [event, edition, family, ticketId] of [
      ["bid_placed", 12, "lucky_card", "MJ3K0Q1ZAB"],
      ["bid_placed_lct_16", 16, "lucky_card_timer_16", "MJ3K0Q1ZCD"],
    ]) {
      const bid = cardBid(edition, await currentId(family), { JH: 10, QS: 5 }, { ticketId });
      const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
      socket.emit(event, bid);
      const { name, payload } = await answer;
      assert.equal(name, "bidd_success", JSON.stringify(payload));
      assert.equal(payload.ticket_id, ticketId);
      assert.equal(payload.amount, 15);
      assert.deepEqual(payload.bid_data, bid.bid_data);
    }
  });

  // [what, event, bid builder, expected message]
  const REFUSED = [
    ["a bid after the close", "bid_placed_andar_bahar", async () => {
      await s.control("POST", "clock", { family: "andarbahar", remain_time: 2, frozen: true });
      return andarBaharBid(await currentId("andarbahar"), { 37: 10 });
    }, "Game closed"],
    ["a card bid in the closing seconds", "bid_placed", async () => {
      await s.control("POST", "clock", { family: "lucky_card", remain_time: 10, frozen: true });
      return cardBid(12, await currentId("lucky_card"), { JH: 10 }, { ticketId: "CLOSED0001" });
    }, "Game closed"],
    ["a bid for a past game", "bid_placed_andar_bahar", async () => andarBaharBid((await currentId("andarbahar")) - 1, { 37: 10 }), "Game closed"],
    ["a bid for an unknown game", "bid_placed_andar_bahar", async () => andarBaharBid(42, { 37: 10 }), "Unknown game"],
    ["a bid below the minimum", "bid_placed_andar_bahar", async () => andarBaharBid(await currentId("andarbahar"), { 37: 9 }), "Minimum bet Amount 10"],
    ["a bid above the balance", "bid_placed_andar_bahar", async () => andarBaharBid(await currentId("andarbahar"), { 37: 20000 }), "Insufficient Balance"],
    ["a bid in another counter's name", "bid_placed_andar_bahar", async () => andarBaharBid(await currentId("andarbahar"), { 37: 10 }, "demo2"), "Bid for another counter"],
    ["a board missing keys", "bid_placed_andar_bahar", async () => {
      const bid = andarBaharBid(await currentId("andarbahar"), { 37: 10 });
      delete bid.bidds.B_9;
      return bid;
    }, "Invalid board"],
    ["a negative stake", "bid_placed_andar_bahar", async () => andarBaharBid(await currentId("andarbahar"), { 37: 20, 38: -10 }), "Invalid board"],
    ["stakes as numbers on a card board", "bid_placed", async () => {
      const bid = cardBid(12, await currentId("lucky_card"), { JH: 10 }, { ticketId: "NUMBERS001" });
      bid.bidds.JH = 10;
      return bid;
    }, "Invalid board"],
    ["a card bid with the wrong game type", "bid_placed_lct_16", async () => cardBid(12, await currentId("lucky_card_timer_16"), { JH: 10 }, { ticketId: "WRONGTYPE1" }), "Wrong game type"],
    ["a card bid with another operator's id", "bid_placed", async () => cardBid(12, await currentId("lucky_card"), { JH: 10 }, { userId: 18, ticketId: "OTHERID001" }), "Bid for another counter"],
    ["a reused ticket id", "bid_placed", async () => cardBid(12, await currentId("lucky_card"), { JH: 10 }, { ticketId: "MJ3K0Q1ZAB" }), "Duplicate ticket id"],
  ];

  for (const [what, event, build, message] of REFUSED) {
    it(`${what} gets bid_failed and takes nothing`, async () => {
      await s.control("POST", "clock", { family: "andarbahar", remain_time: 120, frozen: false });
      await s.control("POST", "clock", { family: "lucky_card", remain_time: 80, frozen: false });
      const bid = await build();
      ({ socket } = await connectChannel(s.url));
      const before = await balance();
      const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
      socket.emit(event, bid);
      const { name, payload } = await answer;
      assert.deepEqual([name, payload.message], ["bid_failed", message]);
      assert.equal(await balance(), before);
    });
  }
});

describe("pushed events", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  it("a fund transfer changes the balance and reaches only that counter", async () => {
    const { socket: mine } = await connectChannel(s.url, { userName: "demo1" });
    const { socket: other } = await connectChannel(s.url, { userName: "demo2" });
    const otherGot = [];
    other.on("fund_transfer", (payload) => otherGot.push(payload.username));
    const got = nextEvent(mine, ["fund_transfer"]);
    const res = await s.control("POST", "fund_transfer", { username: "demo1", amount: "10", type: "credit" });
    assert.equal(res.body.balance, 10010);
    assert.deepEqual((await got).payload, { username: "demo1", amount: "10", type: "credit" });
    // A transfer to the other counter, sent after: one connection keeps its
    // events in order, so a leaked demo1 transfer would arrive before it.
    const marker = nextEvent(other, ["fund_transfer"]);
    await s.control("POST", "fund_transfer", { username: "demo2", amount: "1", type: "credit" });
    await marker;
    assert.deepEqual(otherGot, ["demo2"]);
    mine.close();
    other.close();
  });

  it("server_error pushed to everyone", async () => {
    const { socket } = await connectChannel(s.url);
    const got = nextEvent(socket, ["server_error"]);
    await s.control("POST", "emit", { event: "server_error", payload: { message: "Maintenance in 5 minutes" } });
    assert.deepEqual((await got).payload, { message: "Maintenance in 5 minutes" });
    socket.close();
  });
});
