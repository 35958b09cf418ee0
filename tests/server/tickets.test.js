// Tickets after the draw: wins, claims paid once, cancels before the close
// only, and the history, log and report that follow from them.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { andarBaharBid, cardBid, connectChannel, nextEvent, startServer, useServerWithChannel } from "./helpers.js";

const WIN_RESULT = { andar: 3, bahar: 7, x_val: "2x" };

async function placeAndarBahar(s, socket, stakes) {
  const id = (await s.control("GET", "state")).body.games.andarbahar.id;
  const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
  socket.emit("bid_placed_andar_bahar", andarBaharBid(id, stakes));
  const { name, payload } = await answer;
  assert.equal(name, "bidd_success", JSON.stringify(payload));
  return { gameId: id, ticketId: payload.ticket_id };
}

const endDraw = (s, family, result) => s.control("POST", "clock", { family, remain_time: 0, ...(result ? { result } : {}) });
const balance = async (s) => (await s.form("/counter/fetch_balance", { username: "demo1" })).body.extras[0].balance;

describe("claims", () => {
  let s;
  let socket;
  let won;
  let lost;
  before(async () => {
    s = await startServer();
    ({ socket } = await connectChannel(s.url));
    await s.control("POST", "clock", { family: "andarbahar", result: WIN_RESULT });
    // 10 on the pair 37 pays 10 x 90 x 2, 5 on Andar 3 pays 5 x 9 x 2.
    won = await placeAndarBahar(s, socket, { 37: 10, A_3: 5 });
    lost = await placeAndarBahar(s, socket, { 11: 10 });
  });
  after(async () => {
    socket.close();
    await s.close();
  });

  it("a claim before the draw is refused", async () => {
    const res = await s.json("/andarbahar/claim_ticket", { tiket_id: won.ticketId });
    assert.deepEqual([res.body.message, res.body.extras], ["Result not declared yet", []]);
  });

  it("the win query is null until the draw, then the operator's win", async () => {
    const q = () => s.json("/andarbahar/get_win_amount", { game_id: String(won.gameId), user_name: "demo1" });
    assert.equal((await q()).body.extras[0].win_amount, null);
    await endDraw(s, "andarbahar");
    assert.equal((await q()).body.extras[0].win_amount, 1890);
    const other = await s.json("/andarbahar/get_win_amount", { game_id: String(won.gameId), user_name: "demo2" });
    assert.equal(other.body.extras[0].win_amount, null);
  });

  it("a winning ticket pays once", async () => {
    const before = await balance(s);
    const first = await s.json("/andarbahar/claim_ticket", { tiket_id: won.ticketId });
    assert.equal(first.body.status, "success");
    const rec = first.body.extras[0];
    assert.equal(rec.won_balance, 1890);
    assert.deepEqual(Object.keys(rec.ticket_data[0]).sort(), ["game_id", "play_balance", "ticket_date_time", "ticket_id"]);
    assert.equal(rec.ticket_data[0].game_id, won.gameId);
    assert.equal(rec.ticket_data[0].play_balance, 15);
    assert.equal(await balance(s), before + 1890);

    const again = await s.json("/andarbahar/claim_ticket", { tiket_id: won.ticketId, game_id: won.gameId });
    assert.deepEqual([again.body.message, again.body.extras], ["Ticket already claimed", []]);
    const all = await s.json("/andarbahar/claim_all_tickets", { user_name: "demo1" });
    assert.deepEqual(all.body.extras, []);
    assert.equal(await balance(s), before + 1890);
  });

  it("a ticket that won nothing is claimed with 0 once, paying nothing", async () => {
    const before = await balance(s);
    const first = await s.json("/andarbahar/claim_ticket", { tiket_id: lost.ticketId, game_id: lost.gameId });
    assert.equal(first.body.status, "success");
    const [rec] = first.body.extras;
    assert.equal(rec.won_balance, 0);
    assert.deepEqual([rec.ticket_data[0].game_id, rec.ticket_data[0].play_balance], [lost.gameId, 10]);
    assert.equal(await balance(s), before);
    const again = await s.json("/andarbahar/claim_ticket", { tiket_id: lost.ticketId });
    assert.deepEqual([again.body.message, again.body.extras], ["Ticket already claimed", []]);
  });

  // [what, family, body, message]
  const REFUSED = [
    ["a ticket under another game's family", "lucky_card", () => ({ tiket_id: won.ticketId }), "Invalid ticket id"],
    ["a ticket with another game id", "andarbahar", () => ({ tiket_id: lost.ticketId, game_id: lost.gameId + 1 }), "Invalid ticket id"],
    ["an unknown ticket", "andarbahar", () => ({ tiket_id: "NOSUCHTKT0" }), "Invalid ticket id"],
  ];
  for (const [what, family, body, message] of REFUSED) {
    it(`a claim of ${what} is refused`, async () => {
      const res = await s.json(`/${family}/claim_ticket`, body());
      assert.deepEqual(res.body, { status: "error", message, extras: [] });
    });
  }

  it("the history shows the tickets with the result as JSON text and the claim", async () => {
    const rows = (await s.json("/andarbahar/get_game_history", { user_name: "demo1" })).body.extras;
    assert.deepEqual(rows.map((r) => r.game_no), [lost.ticketId, won.ticketId]);
    const row = rows[1];
    assert.equal(typeof row.result, "string");
    assert.deepEqual(JSON.parse(row.result), WIN_RESULT);
    assert.equal(row.claim_status, "claimed");
    assert.equal(row.status, "closed", "a drawn ticket can no longer be cancelled");
    assert.equal(row.won_balance, 1890);
    assert.equal(row.play_balance, 15);
    assert.equal(Object.keys(row.bid_placed).length, 120);
    assert.equal(row.bid_placed["37"], 10);
  });

  it("the point log lists bets and the claim, newest first, with ISO times", async () => {
    const rows = (await s.json("/andarbahar/get_log_data", { user_name: "demo1" })).body.extras;
    assert.deepEqual(rows.map((r) => [r.event, r.point_p, r.point_m]), [
      ["claim", 1890, 0],
      ["bet", 0, 10],
      ["bet", 0, 15],
    ]);
    assert.equal(rows[0].game, "andar-bahar");
    assert.equal(rows[0].end_point - rows[0].start_point, 1890);
    assert.match(rows[0].date_time, /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);
  });

  it("the daily report sums sale, claims and commission as numbers", async () => {
    const d = new Date();
    const day = `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
    const ask = (game_type) => s.json("/andarbahar/get_game_report", { user_name: "demo1", start_date: day, end_date: day, game_type });
    assert.deepEqual((await ask("all")).body.extras, [{ day, play_balance: 25, won_balance: 1890, commission: 1 }]);
    assert.deepEqual((await ask("game_history_andar_bahar")).body.extras, (await ask("all")).body.extras);
    assert.deepEqual((await ask("game_history")).body.extras, []);
  });
});

describe("claim all and card wins", () => {
  const f = useServerWithChannel({ before, after });

  it("claim_all_tickets pays every winning ticket of its family once", async () => {
    const { s, socket } = f;
    const id = (await s.control("GET", "state")).body.games.lucky_card.id;
    await s.control("POST", "clock", { family: "lucky_card", result: { res_1: "J", res_2: "heart", res_3: "3x" } });
    for (const ticketId of ["CARDWIN001", "CARDWIN002"]) {
      const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
      socket.emit("bid_placed", cardBid(12, id, { JH: 10, QS: 5 }, { ticketId }));
      assert.equal((await answer).name, "bidd_success");
    }
    await endDraw(s, "lucky_card");
    const check = await s.form("/lucky_card/validate_result", { game_id: String(id), user_name: "demo1" });
    assert.equal(check.body.extras[0].win, 600);
    const other = await s.json("/lucky_card_timer_16/claim_all_tickets", { user_name: "demo1" });
    assert.deepEqual(other.body.extras, []);
    const first = await s.json("/lucky_card/claim_all_tickets", { user_name: "demo1" });
    assert.equal(first.body.extras[0].won_balance, 600);
    const second = await s.json("/lucky_card/claim_all_tickets", { user_name: "demo1" });
    assert.deepEqual(second.body.extras, []);
  });

  it("validate_result: null without a ticket, 0 for a loss", async () => {
    const { s, socket } = f;
    const id = (await s.control("GET", "state")).body.games.lucky_card_timer_16.id;
    await s.control("POST", "clock", { family: "lucky_card_timer_16", result: { res_1: "A", res_2: "club", res_3: "1x" } });
    const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
    socket.emit("bid_placed_lct_16", cardBid(16, id, { KD: 10 }, { ticketId: "CARDLOSS01" }));
    assert.equal((await answer).name, "bidd_success");
    await endDraw(s, "lucky_card_timer_16");
    const win = async (user) => (await s.form("/lucky_card_timer_16/validate_result", { game_id: String(id), user_name: user })).body.extras[0].win;
    assert.equal(await win("demo1"), 0);
    assert.equal(await win("demo2"), null);
  });
});

describe("declaring at the close", () => {
  const f = useServerWithChannel({ before, after });

  it("a card draw's win is known and payable in its closing seconds, before the draw ends", async () => {
    const { s, socket } = f;
    const id = (await s.control("GET", "state")).body.games.lucky_card.id;
    await s.control("POST", "clock", { family: "lucky_card", result: { res_1: "K", res_2: "spead", res_3: "1x" } });
    const answer = nextEvent(socket, ["bidd_success", "bid_failed"]);
    socket.emit("bid_placed", cardBid(12, id, { KS: 7 }, { ticketId: "CLOSING001" }));
    assert.equal((await answer).name, "bidd_success");
    // The card page checks its win at the reveal, about 3 s before the draw ends.
    await s.control("POST", "clock", { family: "lucky_card", remain_time: 3, frozen: true });
    const check = await s.form("/lucky_card/validate_result", { game_id: String(id), user_name: "demo1" });
    assert.equal(check.body.extras[0].win, 70);
    const claim = await s.json("/lucky_card/claim_ticket", { tiket_id: "CLOSING001" });
    assert.equal(claim.body.extras[0].won_balance, 70);
  });

  it("a declared draw keeps its result; more time than the close moves to the next draw", async () => {
    const { s } = f;
    await s.control("POST", "clock", { family: "lucky_card", remain_time: 5, frozen: true });
    const declared = (await s.control("GET", "state")).body.games.lucky_card;
    const change = await s.control("POST", "clock", { family: "lucky_card", result: { res_1: "J", res_2: "club", res_3: "2x" } });
    assert.equal(change.status, 409);
    const next = await s.control("POST", "clock", { family: "lucky_card", remain_time: 60 });
    assert.equal(next.body.current.id, declared.id + 1);
    assert.equal(next.body.current.open, true);
    const strip = await s.formWithoutKeys("/counter/fetch_game_history");
    assert.deepEqual(strip.body.extras[0].result, declared.result);
  });
});

describe("cancels", () => {
  const f = useServerWithChannel({ before, after });

  it("a cancel while the draw takes bids refunds once", async () => {
    const { s, socket } = f;
    const start = await balance(s);
    const t = await placeAndarBahar(s, socket, { 50: 40 });
    const res = await s.json("/andarbahar/cancele_bet", { tiket_id: t.ticketId, game_id: t.gameId });
    assert.equal(res.body.status, "success");
    assert.equal(res.body.extras.length, 1);
    assert.equal(await balance(s), start);
    const again = await s.json("/andarbahar/cancele_bet", { tiket_id: t.ticketId, game_id: t.gameId });
    assert.deepEqual([again.body.message, again.body.extras], ["Ticket already cancelled", []]);
    assert.equal(await balance(s), start);
    const rows = (await s.json("/andarbahar/get_game_history", { user_name: "demo1" })).body.extras;
    assert.equal(rows.find((r) => r.game_no === t.ticketId).status, "cancelled");
  });

  // [what, how the clock moves after the bid, message]
  const LATE = [
    ["after the close", { remain_time: 2, frozen: true }, "Cancel time is over"],
    ["after the draw", { remain_time: 0 }, "Cancel time is over"],
  ];
  for (const [what, clock, message] of LATE) {
    it(`a cancel ${what} is refused`, async () => {
      const { s, socket } = f;
      await s.control("POST", "clock", { family: "andarbahar", remain_time: 100, frozen: false });
      const t = await placeAndarBahar(s, socket, { 51: 40 });
      await s.control("POST", "clock", { family: "andarbahar", ...clock });
      const before = await balance(s);
      const res = await s.json("/andarbahar/cancele_bet", { tiket_id: t.ticketId, game_id: t.gameId });
      assert.deepEqual([res.body.message, res.body.extras], [message, []]);
      assert.equal(await balance(s), before);
    });
  }

  it("a cancel with the wrong game id is refused", async () => {
    const { s, socket } = f;
    await s.control("POST", "clock", { family: "andarbahar", remain_time: 100, frozen: false });
    const t = await placeAndarBahar(s, socket, { 52: 40 });
    const res = await s.json("/andarbahar/cancele_bet", { tiket_id: t.ticketId, game_id: t.gameId + 7 });
    assert.deepEqual(res.body.extras, []);
    const rows = (await s.json("/andarbahar/get_game_history", { user_name: "demo1" })).body.extras;
    assert.equal(rows.find((r) => r.game_no === t.ticketId).status, "", "an open ticket can still be cancelled");
  });
});
