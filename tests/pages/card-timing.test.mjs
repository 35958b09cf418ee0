// Each draw's moments on both Lucky Card pages, whatever the network's
// timing: the real round loop on the page's paused clock, against a server
// clock the test moves along with it, with chosen answers held back for a
// while of page time. Per draw: one close, one spin, one result check for
// that draw, one end-of-draw step, no board lost without a toast, one
// receipt per booked bid.
import assert from "node:assert/strict";
import { test } from "node:test";
import { bridgeCalls, channelEvents, channelFlushed, decodeGameData, eventually, usePageEnvironment } from "./andar-fixture.mjs";
import { boardTarget, CARD_EDITIONS, CARD_STORAGE, openCardPage } from "./card-fixture.mjs";
import { gamesAsked, runDraws } from "./held-answers.mjs";

const env = usePageEnvironment();

// Seconds of every draw after the first, as the server reports them.
const NEXT_DRAW_SECONDS = 30;
// Page time run after the second draw's end, for late answers to land.
const AFTER_LAST_END_MS = 6000;

// The draw each no-more-bets sound played in, through the page's own
// sound check.
async function recordCloseSounds(page) {
  await page.evaluate(() => {
    window.__closeSounds = [];
    const play = window.playPageSound;
    window.playPageSound = (url, ...rest) => {
      if (/noMoreBet/.test(url)) window.__closeSounds.push(String(CURRENT_GAME_ID));
      return play(url, ...rest);
    };
  });
}

// Counts the page's claims of its own game as it sends them.
async function countClaims(page, edition) {
  await page.evaluate((path) => {
    window.__claims = 0;
    const send = window.fetch;
    window.fetch = (url, ...rest) => {
      if (new URL(url, location.href).pathname === path) window.__claims++;
      return send(url, ...rest);
    };
  }, "/" + edition.family + "/claim_all_tickets");
}

// Seconds left in the second draw when a staked board is sent by the Bet
// button: early in the draw, just after the page had to learn it.
const PRESS_AT = 25;

// Runs the page from `open` seconds left through the end of the next draw,
// with a board staked and sent by the Bet button at PRESS_AT seconds left in
// the second draw. row: { open, hold, lateTick, swallow }. Gives the count
// of the family's claims made while each number of draws had ended, and the
// Repeat memory just before the press.
async function runTwoDraws(page, edition, row) {
  let endedAt;
  let swallowed = !row.swallow;
  let repeatBeforePress;
  const claimsByEnds = [];
  await countClaims(page, edition);
  await runDraws(page, env.control, {
    family: edition.family,
    open: row.open,
    nextSeconds: NEXT_DRAW_SECONDS,
    hold: row.hold,
    lateTick: row.lateTick,
    done: (draws, pageMs) => {
      if (draws.ends === 2) endedAt ??= pageMs;
      return endedAt !== undefined && pageMs >= endedAt + AFTER_LAST_END_MS;
    },
    afterStep: async (draws, pageMs) => {
      claimsByEnds[draws.ends] = await page.evaluate(() => window.__claims);
      const remain = draws.remainAt(pageMs).remain;
      // The booked bid's answer comes once the page runs the next draw.
      if (!swallowed && draws.ends === 1 && remain <= NEXT_DRAW_SECONDS - 3) {
        swallowed = true;
        const [held] = await channelEvents(env.control, "bidd_success", "swallowed");
        assert.ok(held, "the bid was booked and its answer held");
        await env.control("POST", "emit", { event: "bidd_success", payload: held.args[0], username: CARD_STORAGE.user_name });
        await eventually(page, () => window.__toasts.some((t) => t.startsWith("Bet Accepted #")));
      }
      if (repeatBeforePress === undefined && draws.ends === 1 && remain <= PRESS_AT) {
        repeatBeforePress = await page.evaluate(() => previousBidAmount);
        await page.evaluate((target) => {
          $(target).attr("data-bid_val", "10").trigger("change");
          $(".bet_btn").trigger("click");
        }, boardTarget(edition.keys[1]));
        // The bid, when the page sent one, has reached the server; its
        // answer comes during the steps that follow.
        await channelFlushed(page, env);
      }
    },
  });
  const perDraw = [0, 1, 2].map((ends) => claimsByEnds[ends] ?? claimsByEnds[ends - 1] ?? 0);
  return { claims: [perDraw[1] - perDraw[0], perDraw[2] - perDraw[1]], repeatBeforePress };
}

// The draws are named by their place: 0 the draw the page opens in, 1 the next.
// spun: draws spun and checked; closed: draws whose betting closed; sent:
// the draw of each bid sent, all booked (the board staked at the start goes
// at the first close, the one staked early in draw 1 by the Bet button; a
// board still on the page then goes with it); kept: the toast of the board
// that the first close kept for Repeat; queried: the draws whose win is
// asked (the last-round key's draw at each draw's end), those of `sent`
// unless given.
// The game sync "at the stop" is the one the wheel's stop callback asks,
// the first of the run in a page opened at 25 s left.
const atStop = (plan) => ({ get_current_game: ({ index }) => (index === 0 ? plan : 0) });
const TIMINGS = [
  { name: "answers within the step", open: 25, spun: [0, 1], closed: [0, 1], sent: [0, 1] },
  { name: "game sync answered 1.5 s late", open: 25, hold: { get_current_game: 1500 }, spun: [0, 1], closed: [0, 1], sent: [0, 1] },
  { name: "result answered 3.5 s late", open: 25, hold: { get_game_result: 3500 }, spun: [0, 1], closed: [0, 1], sent: [0, 1] },
  { name: "page opened at 15 s left", open: 15, spun: [0, 1], closed: [1], sent: [1] },
  { name: "page opened at 5 s left", open: 5, spun: [1], closed: [1], sent: [1] },
  {
    name: "one tick 12 s late over the close and the spin",
    open: 25,
    lateTick: { at: 21, ms: 12000 },
    spun: [0, 1],
    closed: [0, 1],
    sent: [1],
    kept: "Draw Closed - Bet Not Placed",
  },
  // The first bid's answer comes after the first draw's end: the key holds
  // no draw then, and the second bid's draw is stored before the second end.
  { name: "the bid's answer after the next draw's sync", open: 25, swallow: true, spun: [0, 1], closed: [0, 1], sent: [0, 1], queried: [1] },
  { name: "game sync failed at the stop", open: 25, hold: atStop({ fail: true }), spun: [0, 1], closed: [0, 1], sent: [0, 1] },
  {
    name: "game sync at the stop answered by an error page",
    open: 25,
    hold: atStop({ status: 502, body: "<html><body>Bad Gateway</body></html>" }),
    spun: [0, 1],
    closed: [0, 1],
    sent: [0, 1],
  },
  { name: "game sync at the stop stalled 100 s", open: 25, hold: atStop({ ms: 100000 }), spun: [0, 1], closed: [0, 1], sent: [0, 1] },
  // The stop's answer names the first draw and comes after the next draw's.
  { name: "game sync at the stop answered after later ones", open: 25, hold: atStop({ ms: 8000 }), spun: [0, 1], closed: [0, 1], sent: [0, 1] },
];

for (const row of TIMINGS) {
  test(`each draw's moments once, for that draw: ${row.name}`, async (t) => {
    for (const edition of CARD_EDITIONS) {
      await t.test(edition.name, async () => {
        await env.reset();
        if (row.swallow) await env.control("POST", "bid_fault", { mode: "swallow_success", family: edition.family });
        const page = await openCardPage(env, edition, {
          remain: row.open,
          keepLoader: true,
          storage: { ...CARD_STORAGE, autoBet: "true", autoClaim: "true" },
        });
        const first = await page.evaluate(() => Number(CURRENT_GAME_ID));
        await recordCloseSounds(page);
        await page.evaluate((target) => {
          $(target).attr("data-bid_val", "10").trigger("change");
          window.__toasts = [];
        }, boardTarget(edition.keys[0]));
        await env.control("DELETE", "requests");

        const { claims, repeatBeforePress } = await runTwoDraws(page, edition, row);

        const draws = (places) => places.map((place) => first + place);
        const own = (endpoint) => "/" + edition.family + "/" + endpoint;
        assert.deepEqual(await gamesAsked(env.control, own("get_game_result")), draws(row.spun), "one spin for each draw spun");
        assert.deepEqual(await gamesAsked(env.control, own("validate_result")), draws(row.spun), "one result check, for the draw spun");
        assert.deepEqual(await page.evaluate(() => window.__closeSounds.map(Number)), draws(row.closed), "one close per draw");
        assert.deepEqual(claims, [1, 1], "one end-of-draw step after each of the two draws' ends");
        assert.deepEqual(await gamesAsked(env.control, own("get_win_amount")), draws(row.queried ?? row.sent), "the win query of each booked draw, once");

        const sent = await channelEvents(env.control, edition.bidEvent);
        assert.deepEqual(sent.map((e) => Number(e.args[0].game_id)), draws(row.sent), "each staked board went out once, for the running draw");
        assert.deepEqual(await channelEvents(env.control, "bid_failed", "out"), [], "no bid refused");
        const receipts = (await bridgeCalls(page, "invoke", "print_recipt")).map((c) => decodeGameData(c.args.gameData).record);
        assert.deepEqual(receipts.map((r) => r.ticket_id), sent.map((e) => e.args[0].ticket_id), "one receipt per booked bid");
        const toasts = await page.evaluate(() => window.__toasts);
        const accepted = sent.map((e) => "Bet Accepted #" + e.args[0].ticket_id);
        assert.deepEqual(toasts, row.kept ? [row.kept, ...accepted] : accepted);
        if (row.kept) assert.equal(repeatBeforePress, 10, "the board not sent is kept for Repeat");
        assert.deepEqual(page.errors, []);
      });
    }
  });
}
