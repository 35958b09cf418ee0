// The card bid of both Lucky Card pages: the CardBid record, the server's
// answer, the bet receipt decoded from the recorded print call, and the
// mended faults of the answer path (each answer keeps its own game and draw;
// each edition its own last-round key).
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  bridgeCalls,
  channelEvents,
  channelFlushed,
  decodeGameData,
  requestsFlushed,
  usePageEnvironment,
  waitForValue,
} from "./andar-fixture.mjs";
import { boardTarget, CARD_EDITIONS, CARD_STORAGE, cardBoard, openCardPage } from "./card-fixture.mjs";

const env = usePageEnvironment();
let page;

async function stake(page, chip, key) {
  await page.evaluate((chip) => update_new_bid(chip), chip);
  await page.click(boardTarget(key));
}

async function sentBids(edition, count = 1) {
  const events = await waitForValue(() => channelEvents(env.control, edition.bidEvent), (e) => e.length >= count);
  return events.map((e) => e.args[0]);
}

async function printedReceipts(count = 1) {
  const calls = await waitForValue(() => bridgeCalls(page, "invoke", "print_recipt"), (c) => c.length >= count);
  return calls.map((c) => ({ ...c.args, ...decodeGameData(c.args.gameData) }));
}

// Holds the server's bid answers in the page until release() hands them to
// the page's own handlers, as a slow channel would.
async function holdBidAnswers(page) {
  await page.evaluate(() => {
    window.__heldAnswers = [];
    window.__answerHandlers = socket.listeners("bidd_success");
    socket.off("bidd_success");
    socket.on("bidd_success", (event) => window.__heldAnswers.push(event));
    window.releaseBidAnswers = () => {
      socket.off("bidd_success");
      for (const handler of window.__answerHandlers) socket.on("bidd_success", handler);
      for (const event of window.__heldAnswers) for (const handler of window.__answerHandlers) handler(event);
    };
  });
}

test("Bet sends the board as one CardBid and the accepted bid prints its receipt", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      await env.reset();
      page = await openCardPage(env, edition);
      const [first, sixth] = [edition.keys[0], edition.keys[5]];
      await stake(page, 10, first);
      await stake(page, 5, sixth);
      await page.click(".bet_btn .mask");
      const [bid] = await sentBids(edition);
      const game = await page.evaluate(() => ({ id: CURRENT_GAME_ID, start: CURRENT_GAME_START_TIME, end: CURRENT_GAME_END_TIME }));

      assert.deepEqual(Object.keys(bid), ["bidds", "counter_name", "game_id", "game_type", "ticket_id", "round_start_time", "unique_id", "bid_data"]);
      assert.deepEqual(Object.keys(bid.bidds), edition.keys);
      assert.deepEqual(
        Object.entries(bid.bidds).filter(([, s]) => s !== "0"),
        [[first, "10"], [sixth, "5"]],
      );
      assert.ok(Object.values(bid.bidds).every((s) => typeof s === "string"));
      assert.equal(bid.counter_name, "demo2");
      assert.equal(bid.game_id, game.id);
      assert.equal(bid.game_type, edition.gameType);
      assert.match(bid.ticket_id, /^[A-Z0-9]{10}$/);
      assert.equal(bid.round_start_time, game.start);
      assert.equal(bid.unique_id, "counter18");
      assert.deepEqual(Object.keys(bid.bid_data), ["gameName", "terminal", "ticketId", "dateTime", "totalAmount", "bidds"]);
      assert.equal(bid.bid_data.gameName, edition.gameName);
      assert.equal(bid.bid_data.terminal, "demo2");
      assert.equal(bid.bid_data.ticketId, game.id);
      assert.match(bid.bid_data.dateTime, /^\d\d\/\d\d\/\d{4}, \d\d:\d\d:\d\d [AP]M$/);
      assert.equal(bid.bid_data.totalAmount, "15");
      assert.equal(bid.bid_data.bidds, `${first} 10, ${sixth} 5`);

      const [receipt] = await printedReceipts();
      const board = await cardBoard(page);
      assert.deepEqual(board.toasts, ["Bet Accepted #" + bid.ticket_id]);
      assert.equal(board.play, "15", "the Play box shows the sent total");
      assert.equal(board.stakes[first], "0");
      assert.equal(board.win, "0");
      const stored = await page.evaluate((key) => [localStorage.getItem("balance"), $(".user_balance").text(), localStorage.getItem(key)], edition.lastRoundKey);
      assert.deepEqual(stored, ["4985", "4985", String(game.id)]);

      assert.equal(receipt.gameName, edition.receiptName);
      assert.equal(receipt.functionType, "bet_details");
      assert.equal(receipt.quoted, true);
      assert.deepEqual(Object.keys(receipt.record), ["terminal_name", "game_id", "draw_time", "ticket_time", "total_point", "ticket_id", "table_data"]);
      const drawTime = await page.evaluate((end) => usDashedTimeStamp(new Date(end)), game.end);
      assert.equal(receipt.record.terminal_name, "demo2");
      assert.equal(receipt.record.game_id, game.id);
      assert.equal(receipt.record.draw_time, drawTime, "the draw time is the end of the game bid on");
      assert.match(receipt.record.ticket_time, /^\d\d-\d\d-\d{4} \d\d:\d\d:\d\d [AP]M$/);
      assert.equal(receipt.record.total_point, 15);
      assert.equal(receipt.record.ticket_id, bid.ticket_id);
      assert.deepEqual(receipt.record.table_data, [[first, "10"], [sixth, "5"]]);
      assert.deepEqual(page.errors, []);
    });
  }
});

test("Bet sends nothing below 10 seconds or with an empty board", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      await env.reset();
      page = await openCardPage(env, edition);
      await page.click(".bet_btn .mask");
      await stake(page, 5, edition.keys[2]);
      await page.evaluate(() => (TIMER = 9));
      await page.click(".bet_btn .mask");
      await channelFlushed(page, env);
      assert.equal((await channelEvents(env.control, edition.bidEvent)).length, 0);
      const board = await cardBoard(page);
      assert.deepEqual(board.toasts, ["Draw Closed - Bet Not Placed"]);
      assert.equal(board.stakes[edition.keys[2]], "0", "the board is taken off");
      assert.equal(await page.evaluate(() => previousBidAmount), 5, "and kept for Repeat");
      await stake(page, 5, edition.keys[2]);
      await page.evaluate(() => (TIMER = 10));
      await page.click(".bet_btn .mask");
      const [bid] = await sentBids(edition);
      assert.equal(bid.bid_data.bidds, edition.keys[2] + " 5");
    });
  }
});

// [what, the last-round key when the late answer comes: "none" or "running"
// (a bid on the running draw was answered first), the key after it]
const LATE_ANSWER_KEYS = [
  ["no newer key: the bid's own draw is stored", "none", "placed"],
  ["a bid on the running draw keeps its key", "running", "running"],
];

// The result given to a draw that ends under a bid: none of the staked cards
// is the king of diamonds, so the bid is lost. A random result could win it,
// and the automatic claim then changed the balance and the toasts.
const LOST_DRAW = { res_1: "K", res_2: "dimond", res_3: "2x" };

test("an answer that comes after the page moved to the next game prints its receipt and never replaces a newer key", async (t) => {
  for (const edition of CARD_EDITIONS) {
    for (const [what, keyBefore, keyAfter] of LATE_ANSWER_KEYS) {
      await t.test(`${edition.name}: ${what}`, async () => {
        await env.reset();
        page = await openCardPage(env, edition);
        await holdBidAnswers(page);
        await stake(page, 50, edition.keys[3]);
        await page.click(".bet_btn .mask");
        const [bid] = await sentBids(edition);
        const placed = await page.evaluate(() => CURRENT_GAME_ID);
        await waitForValue(() => page.evaluate(() => window.__heldAnswers.length), (n) => n === 1);

        await env.control("POST", "clock", { family: edition.family, remain_time: 0, result: LOST_DRAW });
        await env.control("POST", "clock", { family: edition.family, remain_time: 95, frozen: true });
        await page.evaluate(() => sync_game());
        const running = await waitForValue(() => page.evaluate(() => CURRENT_GAME_ID), (id) => id !== placed);
        const ids = { placed: String(placed), running: String(running) };
        if (keyBefore !== "none") await page.evaluate(([k, id]) => localStorage.setItem(k, id), [edition.lastRoundKey, ids[keyBefore]]);

        await page.evaluate(() => window.releaseBidAnswers());
        const [receipt] = await printedReceipts();
        assert.equal(receipt.record.ticket_id, bid.ticket_id);
        assert.equal(receipt.record.game_id, placed, "the receipt names the draw bid on");
        assert.deepEqual((await cardBoard(page)).toasts, ["Bet Accepted #" + bid.ticket_id]);
        assert.equal(await page.evaluate((k) => localStorage.getItem(k), edition.lastRoundKey), ids[keyAfter]);
        assert.equal((await bridgeCalls(page, "invoke", "print_recipt")).length, 1);
        assert.deepEqual(page.errors, []);
      });
    }
  }
});

test("each edition's win query reads only its own last-round key", async (t) => {
  const otherKey = { "12 cards": "last_round_game_id_sixteen_card", "16 cards": "last_round_game_id_lucky_card" };
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      await env.reset();
      page = await openCardPage(env, edition, {
        storage: { ...CARD_STORAGE, [otherKey[edition.name]]: "777" },
      });
      await env.control("DELETE", "requests");
      await page.evaluate(() => winAmountFetch());
      await requestsFlushed(page, env.server.url);
      const { requests } = await env.control("GET", "requests");
      assert.equal(requests.filter((r) => r.path.endsWith("/get_win_amount")).length, 0, "no query without the page's own key");
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), otherKey[edition.name]), "777", "the other edition's key stays");
      assert.equal((await cardBoard(page)).win, "0");
    });
  }
});

test("a refused bid shows Bet Rejected; the next accepted bid prints its own receipt", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      await env.reset();
      page = await openCardPage(env, edition);
      await env.control("POST", "operator", { username: "demo2", balance: 0 });
      await stake(page, 10, edition.keys[0]);
      await page.click(".bet_btn .mask");
      await waitForValue(() => page.evaluate(() => window.__toasts), (t) => t.includes("Bet Rejected"));
      await waitForValue(() => page.evaluate(() => $(".user_balance").text()), (b) => b === "0");

      await env.control("POST", "operator", { username: "demo2", balance: 5000 });
      await page.evaluate(() => localStorage.setItem("balance", "5000"));
      await stake(page, 100, edition.keys[1]);
      await page.click(".bet_btn .mask");
      const bids = await sentBids(edition, 2);
      const [receipt] = await printedReceipts();
      assert.equal(receipt.record.ticket_id, bids[1].ticket_id);
      assert.deepEqual(receipt.record.table_data, [[edition.keys[1], "100"]]);
      assert.equal((await bridgeCalls(page, "invoke", "print_recipt")).length, 1);
    });
  }
});

test("with the event channel down the bid is not handed over and the board is kept for Repeat", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      await env.reset();
      page = await openCardPage(env, edition);
      await page.evaluate(() => socket.disconnect());
      await stake(page, 10, edition.keys[0]);
      await page.click(".bet_btn .mask");
      const board = await cardBoard(page);
      assert.deepEqual(board.toasts, ["Offline - Bet Not Placed"]);
      assert.equal(board.stakes[edition.keys[0]], "0");
      assert.equal(await page.evaluate(() => previousBidAmount), 10);
      await page.evaluate(() => socket.connect());
      await waitForValue(() => page.evaluate(() => socket.connected), (c) => c);
      await channelFlushed(page, env);
      assert.equal((await channelEvents(env.control, edition.bidEvent)).length, 0, "nothing was held back and sent later");
    });
  }
});

test("a bid whose answer never came: when its game ends the page shows the server's balance", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      await env.reset();
      page = await openCardPage(env, edition);
      // The server books the bid; its answer is lost on the way.
      await env.control("POST", "bid_fault", { mode: "swallow_success", family: edition.family });
      await stake(page, 50, edition.keys[0]);
      await page.click(".bet_btn .mask");
      await waitForValue(() => channelEvents(env.control, "bidd_success", "swallowed"), (e) => e.length === 1);
      assert.equal(await page.evaluate(() => $(".user_balance").text()), "5000", "the page was never told");

      // A late answer may still come while the next draw runs; once that
      // one has ended too, the bid is given up.
      const nextDraw = async () => {
        const before = await page.evaluate(() => CURRENT_GAME_ID);
        await env.control("POST", "clock", { family: edition.family, remain_time: 0, result: LOST_DRAW });
        await env.control("POST", "clock", { family: edition.family, remain_time: 95, frozen: true });
        await page.evaluate(() => sync_game());
        await waitForValue(() => page.evaluate(() => CURRENT_GAME_ID), (id) => id !== before);
      };
      const placed = await page.evaluate(() => CURRENT_GAME_ID);
      const [bid] = await sentBids(edition);
      await env.control("DELETE", "requests");
      await nextDraw();
      // Had the bid been given up, the page would have asked for the balance.
      await requestsFlushed(page, env.server.url);
      const { requests } = await env.control("GET", "requests");
      assert.deepEqual(requests.filter((r) => r.path === "/counter/fetch_balance"), [], "its answer may still come");
      assert.equal(await page.evaluate(() => $(".user_balance").text()), "5000");
      assert.equal(await page.locator("#unconfirmedBets").count(), 0);
      await nextDraw();
      await waitForValue(() => page.evaluate(() => $(".user_balance").text()), (b) => b === "4950");
      assert.equal(await page.evaluate(() => localStorage.getItem("balance")), "4950");
      assert.equal((await bridgeCalls(page, "invoke", "print_recipt")).length, 0, "no receipt for a ticket the page never learnt");
      assert.deepEqual(await unconfirmedNotice(page), [{ gameId: String(placed), ticketId: bid.ticket_id, total: "50" }]);
    });
  }
});

// The unconfirmed-bets notice's entries as the page shows them, once it is
// shown; each names its draw, its ticket and its points in its text too.
async function unconfirmedNotice(page) {
  await page.waitForSelector("#unconfirmedBets", { state: "visible", timeout: 5000 });
  const entries = await page.$$eval(".unconfirmed-bet", (items) => items.map((e) => ({ ...e.dataset, text: e.textContent })));
  assert.match(await page.textContent("#unconfirmedBets"), /Check Game History, where Print reprints the receipt/);
  return entries.map(({ text, ...entry }) => {
    assert.ok(text.includes(`draw ${entry.gameId}`) && text.includes(`${entry.total} points`), text);
    assert.ok(entry.ticketId === "" || text.includes(`ticket ${entry.ticketId}`), text);
    return entry;
  });
}

// The ways off the 12-card page: [way, how, where it leads ("" the same page, reloaded)].
const LEAVES = [
  ["the 16-card tile", (page) => page.click("#sixteen_card"), "/SixteenCard/sixteen_card.html"],
  ["the close icon", (page) => page.click(".close_window"), "/index.html"],
  [
    "Retry",
    async (page) => {
      await page.evaluate(() => showNoInternet());
      await page.click(".retry-button");
    },
    "/game/game.html",
  ],
];

// A stake of 50 on the 12-card page, sent with its answer held in the page.
async function betWithAnswerHeld(edition) {
  page = await openCardPage(env, edition);
  await holdBidAnswers(page);
  await stake(page, 50, edition.keys[3]);
  await page.click(".bet_btn .mask");
  const [bid] = await sentBids(edition);
  await waitForValue(() => page.evaluate(() => window.__heldAnswers.length), (n) => n === 1);
  return bid;
}

test("leaving the page while a bid's answer is out waits, with the page live, until the answer prints its receipt", async (t) => {
  const edition = CARD_EDITIONS[0];
  for (const [way, leave, target] of LEAVES) {
    await t.test(way, async () => {
      await env.reset();
      const bid = await betWithAnswerHeld(edition);
      const loaded = page.waitForEvent("load", { timeout: 10000 });
      loaded.catch(() => {});
      await leave(page);
      await page.waitForSelector("#pageLeaveWait", { state: "visible", timeout: 5000 });
      assert.equal(await page.textContent("#pageLeaveWait"), "Waiting for bet confirmation...");
      await leave(page);
      const timer = await page.evaluate(() => TIMER);
      await page.clock.runFor(1000);
      assert.equal(await page.evaluate(() => TIMER), timer - 1, "the page runs on");
      assert.equal(await page.locator("#pageLeaveWait").count(), 1, "a second click starts no second wait");
      assert.deepEqual(await bridgeCalls(page, "invoke", "print_recipt"), []);

      await page.evaluate(() => window.releaseBidAnswers());
      await loaded;
      assert.ok(new URL(page.url()).pathname.endsWith(target), page.url());
      const prints = await bridgeCalls(page, "invoke", "print_recipt");
      assert.deepEqual(prints.map((p) => decodeGameData(p.args.gameData).record.ticket_id), [bid.ticket_id]);
      assert.equal(await page.evaluate(() => localStorage.getItem("unconfirmed_bets")), null);
    });
  }
});

test("a bid still unanswered at the leave's time limit is named on the next page, after a reload too, until the operator closes the notice", async () => {
  const edition = CARD_EDITIONS[0];
  const bid = await betWithAnswerHeld(edition);
  const placed = await page.evaluate(() => CURRENT_GAME_ID);
  const loaded = page.waitForEvent("load", { timeout: 10000 });
  loaded.catch(() => {});
  await page.click("#sixteen_card");
  await page.waitForSelector("#pageLeaveWait", { state: "visible", timeout: 5000 });
  await page.clock.runFor(5000);
  await loaded;
  assert.ok(page.url().endsWith("/SixteenCard/sixteen_card.html"), page.url());
  const entry = { gameId: String(placed), ticketId: bid.ticket_id, total: "50" };
  assert.deepEqual(await unconfirmedNotice(page), [entry]);
  const [stored, ...more] = JSON.parse(await page.evaluate(() => localStorage.getItem("unconfirmed_bets")));
  assert.deepEqual(more, []);
  assert.deepEqual({ gameId: String(stored.gameId), ticketId: stored.ticketId, total: String(stored.total), page: stored.page }, { ...entry, page: "lucky_card" });
  assert.ok(!Number.isNaN(Date.parse(stored.at)));
  assert.deepEqual(await bridgeCalls(page, "invoke", "print_recipt"), []);

  await page.reload();
  assert.deepEqual(await unconfirmedNotice(page), [entry]);
  await page.click(".bet-notice-close");
  assert.equal(await page.locator("#unconfirmedBets").count(), 0);
  assert.equal(await page.evaluate(() => localStorage.getItem("unconfirmed_bets")), null);
  await page.reload();
  await page.waitForFunction(() => document.readyState === "complete" && typeof showUnconfirmedBets === "function");
  assert.equal(await page.locator("#unconfirmedBets").count(), 0);
});

const shownBalance = () => page.evaluate(() => [localStorage.getItem("balance"), $(".user_balance").text()]);

// A balance request racing a bid's late answer: [what, asks for the balance
// before the bid (held answer, or late), asks for it while the answer is out].
const BALANCE_RACES = [
  [
    "a balance answer that already holds the stake came before the bid's answer",
    async () => {},
    async () => {
      await page.evaluate(() => sync_balance());
      await waitForValue(shownBalance, ([, shown]) => shown === "4950");
    },
  ],
  [
    "a balance answer made before the bid comes after the bid's answer",
    async () => {
      await env.control("POST", "delay", { path: "/counter/fetch_balance", delay_ms: 3000 });
      await env.control("DELETE", "requests");
      await page.evaluate(() => sync_balance());
      await waitForValue(() => env.control("GET", "requests"), ({ requests }) => requests.some((r) => r.path === "/counter/fetch_balance"));
    },
    async () => {},
  ],
];

test("after a late answer the page shows the server's balance", async (t) => {
  const edition = CARD_EDITIONS[0];
  for (const [what, before, during] of BALANCE_RACES) {
    await t.test(what, async () => {
      await env.reset();
      page = await openCardPage(env, edition);
      await holdBidAnswers(page);
      await before();
      await stake(page, 50, edition.keys[3]);
      await page.click(".bet_btn .mask");
      await waitForValue(() => page.evaluate(() => window.__heldAnswers.length), (n) => n === 1);
      await during();
      await page.evaluate(() => window.releaseBidAnswers());
      await printedReceipts();
      await requestsFlushed(page, env.server.url);
      const { operators } = await env.control("GET", "state");
      const server = String(operators.find((o) => o.username === "demo2").balance);
      assert.equal(server, "4950");
      assert.deepEqual(await shownBalance(), [server, server]);
    });
  }
});

test("an unreadable stored list of unconfirmed bets is set aside, not lost, and a bid given up later is still named", async () => {
  const edition = CARD_EDITIONS[0];
  page = await openCardPage(env, edition, { storage: { ...CARD_STORAGE, unconfirmed_bets: "{not a list" } });
  await holdBidAnswers(page);
  await stake(page, 50, edition.keys[3]);
  await page.click(".bet_btn .mask");
  const [bid] = await sentBids(edition);
  await waitForValue(() => page.evaluate(() => window.__heldAnswers.length), (n) => n === 1);
  await page.evaluate(() => socket.disconnect());
  const placed = await page.evaluate(() => CURRENT_GAME_ID);
  assert.deepEqual(await unconfirmedNotice(page), [{ gameId: String(placed), ticketId: bid.ticket_id, total: "50" }]);
  assert.equal(await page.evaluate(() => localStorage.getItem("unconfirmed_bets_unreadable")), "{not a list");
});
