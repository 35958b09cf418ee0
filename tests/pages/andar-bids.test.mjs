// Bids and receipts that stay true when the network misbehaves: answers that
// never come, a channel that drops, a refusal while stakes lie on the board,
// the win query racing an accepted bid, and a first draw request that never
// answers.
import assert from "node:assert/strict";
import { test } from "node:test";
import { bridgeCalls, bridgeFlushed, channelEvents, decodeGameData, DEFAULT_STORAGE, openAndarPage, waitForValue } from "./andar-fixture.mjs";
import { boardState, seedBoard, stakeAndPrint, useAndarSuite, waitForStart } from "./andar-page-helpers.mjs";

const suite = useAndarSuite();
let page;

async function openPage(options) {
  page = await suite.open(options);
  return page;
}

const prints = () => bridgeCalls(page, "invoke", "print_recipt");
const receipts = async () => (await prints()).map((p) => decodeGameData(p.args.gameData).record);
const currentDrawId = async () => (await suite.env.control("GET", "state")).games.andarbahar.id;
const serverBalance = async () => (await suite.env.control("GET", "state")).operators.find((o) => o.username === "demo1").balance;

const requestsTo = async (path) =>
  (await suite.env.control("GET", "requests")).requests.filter((r) => r.method === "POST" && r.path === path);
const fetchBalanceRequests = () => requestsTo("/counter/fetch_balance");

// The first bid's answer never comes; the second bid must print its own
// board and draw: by its amount within one draw, and because the first
// bid's draw has ended when the second goes to the next draw, or because
// the first bid's answer was overdue when the second one's came.
const LOST_ANSWERS = [
  { name: "in the same draw", first: { 45: 10 }, second: { 12: 30 }, nextDraw: false },
  { name: "after the first bid's draw has ended, with the same total", first: { 45: 10 }, second: { 12: 10 }, nextDraw: true },
  { name: "in the same draw with the same total, sent once the first answer was overdue", first: { 45: 10 }, second: { 12: 10 }, nextDraw: false, laterMs: 6000 },
];

for (const lost of LOST_ANSWERS) {
  test(`a lost bidd_success, then a second bid ${lost.name}: the receipt is the second bid's`, async () => {
    await openPage();
    await suite.env.control("POST", "bid_fault", { mode: "swallow_success" });
    await stakeAndPrint(page, { jodi: lost.first, play: 10, balance: 9990 });
    await waitForValue(() => channelEvents(suite.env.control, "bidd_success", "swallowed"), (e) => e.length === 1);
    if (lost.nextDraw) {
      // The first bid's draw is lost (a random result could win it and
      // change the balance the second bid is checked against).
      await suite.env.control("POST", "clock", { family: "andarbahar", remain_time: 0, result: { andar: 1, bahar: 2, x_val: "2x" } });
      await suite.env.control("POST", "clock", { family: "andarbahar", remain_time: 100, frozen: true });
      await page.evaluate(() => fetchGameDetails());
    }
    if (lost.laterMs) await page.clock.runFor(lost.laterMs);
    const secondDraw = await currentDrawId();
    const [[key, stake]] = Object.entries(lost.second);
    await stakeAndPrint(page, { jodi: lost.second, play: stake, balance: 9990 - stake });
    await waitForValue(prints, (c) => c.length === 1);
    await bridgeFlushed(page);
    const [record, ...more] = await receipts();
    assert.deepEqual(more, [], "one receipt: the lost answer's bid prints none");
    assert.deepEqual(record.table_data, [[key, String(stake)]]);
    assert.equal(record.game_id, secondDraw);
    assert.equal(record.total_point, stake);
    assert.equal(await page.evaluate(() => localStorage.getItem("last_round_game_id")), String(secondDraw));
  });
}

test("a bid whose answer is lost with the channel prints nothing but is named to the operator; after the reconnection the balance is the server's", async () => {
  await openPage();
  const lostDraw = await currentDrawId();
  // The server books the bid; its answer is lost as the channel goes down.
  await suite.env.control("POST", "bid_fault", { mode: "swallow_success" });
  await stakeAndPrint(page, { jodi: { 45: 10 }, play: 10, balance: 9990 });
  await waitForValue(() => channelEvents(suite.env.control, "bidd_success", "swallowed"), (e) => e.length === 1);
  await suite.env.control("POST", "channel", { down_seconds: 0.3 });
  await page.waitForFunction(() => !socket.connected, null, { polling: 50 });
  await page.waitForSelector("#unconfirmedBets", { state: "visible", timeout: 5000 });
  assert.deepEqual(await page.$$eval(".unconfirmed-bet", (items) => items.map((e) => ({ ...e.dataset, text: e.textContent }))), [
    { gameId: String(lostDraw), ticketId: "", total: "10", text: `Andar Bahar, draw ${lostDraw}: 10 points` },
  ]);
  assert.match(await page.textContent("#unconfirmedBets"), /Check Game History, where Print reprints the receipt/);
  // The operator stakes again while the channel is down; the server books a
  // fund transfer meanwhile (its push is lost with the channel).
  await seedBoard(page, { andar: { 3: 25 }, play: 25, balance: 9965 });
  await suite.env.control("POST", "operator", { username: "demo1", balance: (await serverBalance()) + 500 });
  const syncsBefore = (await fetchBalanceRequests()).length;
  // The client reconnects on its own timer, which the page's fake clock
  // drives; each attempt connects or, while the outage lasts, fails.
  await page.evaluate(() => {
    window.__failedAttempts = 0;
    socket.io.on("reconnect_error", () => (window.__failedAttempts += 1));
  });
  for (let tries = 0; tries < 10 && !(await page.evaluate(() => socket.connected)); tries++) {
    const failed = await page.evaluate(() => window.__failedAttempts);
    await page.clock.runFor(6000);
    await page.waitForFunction((failed) => socket.connected || window.__failedAttempts > failed, failed, { polling: 50, timeout: 5000 });
  }
  await page.waitForFunction(() => socket.connected, null, { polling: 50 });
  await waitForValue(fetchBalanceRequests, (r) => r.length > syncsBefore);
  const booked = await serverBalance();
  assert.equal(booked, 10000 - 10 + 500);
  await page.waitForFunction((b) => localStorage.getItem("balance") === String(b), booked, { polling: 50, timeout: 5000 });
  assert.equal((await boardState(page)).balance, String(booked - 25), "the server's balance, net of the board");
  assert.deepEqual(await prints(), []);
  // The next bid prints its own receipt.
  await stakeAndPrint(page, { jodi: { 12: 20 }, play: 20, balance: booked - 20 });
  await waitForValue(prints, (c) => c.length === 1);
  assert.deepEqual((await receipts())[0].table_data, [["12", "20"]]);
});

test("the automatic placement refused offline keeps the board for REPEAT", async () => {
  await suite.env.control("POST", "clock", { family: "andarbahar", remain_time: 8, frozen: true });
  await openPage({ storage: { ...DEFAULT_STORAGE, autoBet: "true" } });
  await page.evaluate(() => socket.disconnect());
  await seedBoard(page, { jodi: { 45: 10 }, andar: { 2: 5 }, play: 15, balance: 9985 });
  // Steps show 8, 7, 6 (the automatic placement), ..., 1 (the board cleared).
  await page.clock.runFor(8000);
  const cleared = await boardState(page);
  assert.ok(cleared.toasts.some(([text]) => text === "Offline - Bet Not Placed"));
  assert.equal(cleared.jodi[45], "0");
  assert.equal(cleared.play, "0");
  await page.evaluate(() => repeat());
  const repeated = await boardState(page);
  assert.equal(repeated.jodi[45], "10");
  assert.equal(repeated.andar[2], "5");
  assert.equal(repeated.play, "15");
  assert.deepEqual(await channelEvents(suite.env.control, "bid_placed_andar_bahar"), []);
});

test("a bid accepted while the win query is out keeps its last-round key", async () => {
  await openPage();
  const drawId = await currentDrawId();
  await page.evaluate(() => localStorage.setItem("last_round_game_id", "4242"));
  await suite.env.control("POST", "script", {
    path: "/andarbahar/get_win_amount",
    // Long enough for the bid to be placed and answered on a busy machine.
    delay_ms: 3000,
    envelope: { status: "success", message: "", extras: [{ win_amount: 50 }] },
  });
  await page.evaluate(() => {
    winAmountFetch();
  });
  await waitForValue(() => requestsTo("/andarbahar/get_win_amount"), (r) => r.length === 1);
  await stakeAndPrint(page, { jodi: { 45: 10 }, play: 10, balance: 9990 });
  await page.waitForFunction(() => localStorage.getItem("last_round_game_id") !== "4242", null, { polling: 50 });
  await page.waitForFunction(() => $("#winBox").text() === "50", null, { polling: 50, timeout: 10000 });
  assert.equal(await page.evaluate(() => localStorage.getItem("last_round_game_id")), String(drawId));
  const [query] = await requestsTo("/andarbahar/get_win_amount");
  assert.equal(JSON.parse(query.body).game_id, "4242");
});

test("a refusal while stakes lie on the board shows the server's balance net of the board", async () => {
  await openPage();
  await suite.env.control("POST", "operator", { username: "demo1", balance: 30 });
  await suite.env.control("POST", "bid_fault", { mode: "fail", delay_ms: 600 });
  await stakeAndPrint(page, { jodi: { 45: 100 }, play: 100, balance: 9900 });
  // Before the refusal arrives the operator stakes 20 on the next board.
  await seedBoard(page, { jodi: { 12: 20 }, play: 20, balance: 9880 });
  await waitForValue(() => channelEvents(suite.env.control, "bid_failed", "out"), (e) => e.length === 1);
  await page.waitForFunction(() => localStorage.getItem("balance") === "30", null, { polling: 50 });
  await page.waitForFunction(() => $("#user_balance").text() === "10", null, { polling: 50, timeout: 5000 });
  const state = await boardState(page);
  assert.equal(state.jodi[12], "20");
  assert.ok(state.toasts.some(([text]) => text === "Bet Rejected"));
});

// Counts the page's draw requests and how many wait at once.
function watchDrawRequests() {
  window.__drawRequests = { sent: 0, open: 0, mostOpen: 0 };
  const pageFetch = window.fetch;
  window.fetch = (url, init) => {
    if (!String(url).endsWith("/andarbahar/get_current_game")) return pageFetch(url, init);
    const count = window.__drawRequests;
    count.sent += 1;
    count.open += 1;
    count.mostOpen = Math.max(count.mostOpen, count.open);
    // Given up (the abort event fires at once) or answered, whichever is first.
    let settled = false;
    const done = () => {
      if (!settled) count.open -= 1;
      settled = true;
    };
    init?.signal?.addEventListener("abort", done);
    const request = pageFetch(url, init);
    request.then(done, done);
    return request;
  };
}

const drawRequests = () => page.evaluate(() => window.__drawRequests);

// The page asks for the draw every 5 s from its start until one is known,
// with one request out at a time.
const NO_DRAW = [
  { name: "a first request that never answers", scripts: [{ delay_ms: 120000 }] },
  {
    name: "a first answer without a draw and a retry that never answers",
    scripts: [{ envelope: { status: "success", message: "", extras: [] } }, { delay_ms: 120000 }],
  },
];

for (const { name, scripts } of NO_DRAW) {
  test(`the draw is asked for again after ${name}`, async () => {
    await suite.env.control("POST", "script", scripts.map((s) => ({ path: "/andarbahar/get_current_game", ...s })));
    page = await openAndarPage(suite.env.browser, suite.env, { fakeClock: true, initScript: watchDrawRequests });
    await waitForStart(page);
    await page.waitForFunction(() => window.__drawRequests.sent === 1, null, { polling: 50, timeout: 5000 });
    for (let turn = 2; turn <= scripts.length + 1; turn++) {
      await page.clock.runFor(5000);
      await page.waitForFunction((t) => window.__drawRequests.sent === t, turn, { polling: 50, timeout: 5000 });
    }
    await page.waitForFunction(() => timeLeft !== undefined, null, { polling: 50 });
    // The page counts each request as it sends it.
    await page.clock.runFor(15000);
    const count = await drawRequests();
    assert.equal(count.sent, scripts.length + 1, "no more requests once a draw is known");
    assert.equal(count.mostOpen, 1, "one request out at a time");
    assert.equal(await page.evaluate(() => $(".ticket-no").text()), String(await currentDrawId()));
  });
}
