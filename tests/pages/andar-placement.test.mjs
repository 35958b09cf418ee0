// Placing the Andar Bahar board as one bid, the answers to it, and the bet
// receipt printed from the recorded print call.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  bridgeCalls,
  bridgeFlushed,
  channelEvents,
  channelFlushed,
  decodeGameData,
  DEFAULT_STORAGE,
  failPrints,
  openAndarPage,
  waitForValue,
} from "./andar-fixture.mjs";
import { boardState, stakeAndPrint, useAndarSuite, waitForStart } from "./andar-page-helpers.mjs";

const BID_KEYS = [
  ...Array.from({ length: 90 }, (_, n) => String(n + 10)),
  ...Array.from({ length: 10 }, (_, n) => "0" + n),
  ...Array.from({ length: 10 }, (_, n) => "A_" + n),
  ...Array.from({ length: 10 }, (_, n) => "B_" + n),
];

const suite = useAndarSuite();
const env = suite.env;
let page;

async function openPage(options) {
  page = await suite.open(options);
  return page;
}

test("PRINT sends all 120 keys in board order with the session's name and the current draw", async () => {
  await openPage();
  await page.click('.coin[data-value="10"]');
  await page.click("#jodi-37");
  await page.click("#printButton");
  const [sent] = await waitForValue(() => channelEvents(env.control, "bid_placed_andar_bahar"), (e) => e.length === 1);
  const bid = sent.args[0];
  const draw = await page.evaluate(() => gameDetails);
  assert.deepEqual(Object.keys(bid), ["bidds", "counter_name", "game_type", "round_start_time", "game_id"]);
  assert.deepEqual(Object.keys(bid.bidds), BID_KEYS);
  assert.deepEqual(
    Object.entries(bid.bidds).filter(([, stake]) => stake !== 0),
    [["37", 10]],
  );
  assert.ok(Object.values(bid.bidds).every((stake) => typeof stake === "number"));
  assert.equal(bid.counter_name, "demo1");
  assert.equal(bid.game_type, "andar-bahar");
  assert.equal(bid.round_start_time, draw.start_time);
  assert.equal(bid.game_id, draw.id);
  const state = await boardState(page);
  assert.equal(state.play, "0");
  assert.equal(state.jodi[37], "0");
  assert.equal(state.balance, "9990", "the board's stakes stay off the shown balance");
  assert.equal(await page.evaluate(() => previousBet["37"]), 10);
});

// Refused boards: nothing is sent, the board is emptied into previousBet and
// the server's balance comes back on screen.
const REFUSALS = [
  { name: "a board of 9 points", seed: { jodi: { 12: 9 }, play: 9, balance: 9991 }, toast: "Minimum bet Amount 10", kept: { 12: 9 } },
  { name: "an empty board", seed: {}, toast: "Minimum bet Amount 10", kept: {} },
  { name: "a shown balance below 0", seed: { jodi: { 12: 500 }, play: 500, balance: -1 }, toast: "Insufficient Balance", kept: { 12: 500 } },
  {
    name: "a board above the server's last balance",
    seed: { andar: { 4: 10001 }, play: 10001, balance: 50 },
    toast: "Insufficient Balance",
    kept: { A_4: 10001 },
  },
];

for (const refusal of REFUSALS) {
  test(`PRINT refuses ${refusal.name}`, async () => {
    await openPage();
    await stakeAndPrint(page, refusal.seed);
    await page.waitForFunction(() => $("#user_balance").text() === "10000", null, { polling: 50 });
    const state = await boardState(page);
    assert.deepEqual(state.toasts, [[refusal.toast, 2000]]);
    assert.equal(state.play, "0");
    const previous = await page.evaluate(() => previousBet);
    assert.equal(Object.keys(previous).length, 120);
    assert.deepEqual(Object.fromEntries(Object.entries(previous).filter(([, s]) => s > 0)), refusal.kept);
    await channelFlushed(page, env);
    assert.deepEqual(await channelEvents(env.control, "bid_placed_andar_bahar"), []);
  });
}

test("the whole balance may be staked", async () => {
  await env.control("POST", "operator", { username: "demo1", balance: 100 });
  await openPage();
  await stakeAndPrint(page, { jodi: { 50: 100 }, play: 100, balance: 0 });
  await waitForValue(() => channelEvents(env.control, "bid_placed_andar_bahar"), (e) => e.length === 1);
});

// PRINT is taken while the countdown has more than 5 seconds to go.
const PRINT_WINDOW = [
  { remain: 6, sent: true },
  { remain: 5, sent: false },
  { remain: 1, sent: false },
];

for (const { remain, sent } of PRINT_WINDOW) {
  test(`PRINT with ${remain} seconds left ${sent ? "places" : "does nothing"}`, async () => {
    await env.control("POST", "clock", { family: "andarbahar", remain_time: remain, frozen: true });
    await openPage();
    await stakeAndPrint(page, { jodi: { 20: 40 }, play: 40, balance: 9960 });
    await channelFlushed(page, env);
    const events = await channelEvents(env.control, "bid_placed_andar_bahar");
    assert.equal(events.length, sent ? 1 : 0);
    const state = await boardState(page);
    assert.equal(state.jodi[20], sent ? "0" : "40");
    assert.deepEqual(state.sounds, sent ? ["./sounds/buttonSound.mp3"] : []);
  });
}

test("PRINT before any draw is known does nothing", async () => {
  await env.control("POST", "script", { path: "/andarbahar/get_current_game", envelope: { status: "success", message: "", extras: [] } });
  page = await openAndarPage(env.browser, env, { fakeClock: true });
  await waitForStart(page);
  await stakeAndPrint(page, { jodi: { 20: 40 }, play: 40, balance: 9960 });
  await channelFlushed(page, env);
  assert.equal((await boardState(page)).jodi[20], "40");
  assert.deepEqual(await channelEvents(env.control, "bid_placed_andar_bahar"), []);
});

test("an accepted bid prints its receipt, lowers the stored balance and keeps the draw for the win query", async () => {
  await openPage();
  await stakeAndPrint(page, { jodi: { 7: 20, 45: 10 }, andar: { 3: 30 }, play: 60, balance: 9940 });
  const [accepted] = await waitForValue(() => channelEvents(env.control, "bidd_success", "out"), (e) => e.length === 1);
  const [print] = await waitForValue(() => bridgeCalls(page, "invoke", "print_recipt"), (c) => c.length === 1);
  const draw = await page.evaluate(() => gameDetails);
  const { ticket_id: ticketId, amount } = accepted.args[0];
  assert.equal(print.args.gameName, "andar_bahar");
  assert.equal(print.args.functionType, "bet_details");
  const { quoted, record } = decodeGameData(print.args.gameData);
  assert.ok(quoted, "the bet receipt goes in quotes");
  assert.deepEqual(Object.keys(record), ["terminal_name", "game_id", "draw_time", "ticket_time", "total_point", "ticket_id", "table_data"]);
  assert.equal(record.terminal_name, "demo1");
  assert.equal(record.game_id, draw.id);
  assert.equal(record.total_point, amount);
  assert.equal(record.ticket_id, ticketId);
  assert.deepEqual(record.table_data, [["45", "10"], ["07", "20"], ["A-3", "30"]]);
  assert.match(record.draw_time, /^\d\d-\d\d-\d{4} \d\d:\d\d:\d\d [AP]M$/);
  assert.match(record.ticket_time, /^\d\d\/\d\d\/\d{4}, \d\d:\d\d:\d\d [AP]M$/);
  const after = await page.evaluate(() => ({
    toasts: window.__toasts,
    stored: localStorage.getItem("balance"),
    shown: $("#user_balance").text(),
    key: localStorage.getItem("last_round_game_id"),
    win: $("#winBox").text(),
  }));
  assert.deepEqual(after.toasts, [["Bet Accepted # " + ticketId, 2000]]);
  assert.equal(after.stored, "9940");
  assert.equal(after.shown, "9940");
  assert.equal(after.key, String(draw.id));
  assert.equal(after.win, "");
});

test("with printTicket off no receipt reaches the shell", async () => {
  await openPage({ storage: { ...DEFAULT_STORAGE, printTicket: "false" } });
  await stakeAndPrint(page, { jodi: { 45: 10 }, play: 10, balance: 9990 });
  await waitForValue(() => channelEvents(env.control, "bidd_success", "out"), (e) => e.length === 1);
  // The key is written just before the receipt would be printed.
  await page.waitForFunction(() => localStorage.getItem("last_round_game_id") === String(gameDetails.id), null, { polling: 50, timeout: 5000 });
  await bridgeFlushed(page);
  assert.deepEqual(await bridgeCalls(page, "invoke", "print_recipt"), []);
});

test("a failed print shows the print-error box with the shell's text", async () => {
  await openPage();
  failPrints(page, "Child process exited with non-zero code: 2");
  await stakeAndPrint(page, { jodi: { 45: 10 }, play: 10, balance: 9990 });
  const [box] = await waitForValue(() => bridgeCalls(page, "confirm"), (c) => c.length === 1);
  assert.equal(box.message, "Print receipt error: Child process exited with non-zero code: 2");
  assert.equal(box.options.kind, "warning");
});

test("each receipt lists the board of its own bid, also when a second bid follows before the answer", async () => {
  await openPage();
  await page.evaluate(() => {
    $("#user_balance").text(10000);
    $(".coin[data-value='10']").trigger("click");
    jodiBet(45);
    placeBet();
    $(".coin[data-value='20']").trigger("click");
    andarBet(1);
    placeBet();
  });
  const prints = await waitForValue(() => bridgeCalls(page, "invoke", "print_recipt"), (c) => c.length === 2);
  const tables = prints.map((p) => decodeGameData(p.args.gameData).record.table_data);
  assert.deepEqual(tables, [[["45", "10"]], [["A-1", "20"]]]);
});

test("an answer that arrives after the page moved to the next draw keeps its own draw", async () => {
  await openPage();
  const placedOn = await page.evaluate(() => {
    const draw = gameDetails;
    $(".coin[data-value='10']").trigger("click");
    jodiBet(45);
    placeBet();
    gameDetails = { ...draw, id: draw.id + 1, end_time: "2030-01-01T10:00:00" };
    return draw.id;
  });
  const [print] = await waitForValue(() => bridgeCalls(page, "invoke", "print_recipt"), (c) => c.length === 1);
  assert.equal(decodeGameData(print.args.gameData).record.game_id, placedOn);
  assert.equal(await page.evaluate(() => localStorage.getItem("last_round_game_id")), String(placedOn));
});

test("with the event channel down a bid is not placed and nothing is lost", async () => {
  await openPage();
  await page.evaluate(() => socket.disconnect());
  await stakeAndPrint(page, { jodi: { 45: 10 }, andar: { 2: 5 }, play: 15, balance: 9985 });
  const state = await boardState(page);
  assert.deepEqual(state.toasts, [["Offline - Bet Not Placed", 2000]]);
  assert.equal(state.jodi[45], "10");
  assert.equal(state.andar[2], "5");
  assert.equal(state.play, "15");
  assert.equal(state.balance, "9985");
  // A bid handed to the channel while down would go out first on the new connection.
  await page.evaluate(() => new Promise((connected) => (socket.once("connect", connected), socket.connect())));
  await channelFlushed(page, env);
  assert.deepEqual(await channelEvents(env.control, "bid_placed_andar_bahar"), []);
});

test("a bid the server refuses shows a toast and puts the true balance back", async () => {
  await openPage();
  await env.control("POST", "operator", { username: "demo1", balance: 30 });
  await stakeAndPrint(page, { jodi: { 45: 100 }, play: 100, balance: 9900 });
  await waitForValue(() => channelEvents(env.control, "bid_failed", "out"), (e) => e.length === 1);
  await page.waitForFunction(() => $("#user_balance").text() === "30", null, { polling: 50 });
  assert.ok((await boardState(page)).toasts.some(([text]) => text === "Bet Rejected"));
});
