// Each draw's moments on both Lucky Card pages, whatever the network's
// timing: the real round loop on the page's paused clock, against a server
// clock the test moves along with it, with chosen answers held back for a
// while of page time. Per draw: one close, one spin, one result check for
// that draw, one end-of-draw step, no board lost without a toast, one
// receipt per booked bid.
import assert from "node:assert/strict";
import { test } from "node:test";
import { bridgeCalls, channelEvents, decodeGameData, eventually, usePageEnvironment } from "./andar-fixture.mjs";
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

// Runs the page from `open` seconds left through the end of the next draw.
// row: { open, hold, lateTick, swallow }.
async function runTwoDraws(page, edition, row) {
  let endedAt;
  let swallowed = !row.swallow;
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
    // The booked bid's answer comes once the page runs the next draw.
    afterStep: async (draws, pageMs) => {
      if (swallowed || draws.ends !== 1 || draws.remainAt(pageMs).remain > NEXT_DRAW_SECONDS - 3) return;
      swallowed = true;
      const [held] = await channelEvents(env.control, "bidd_success", "swallowed");
      assert.ok(held, "the bid was booked and its answer held");
      await env.control("POST", "emit", { event: "bidd_success", payload: held.args[0], username: CARD_STORAGE.user_name });
      await eventually(page, () => window.__toasts.some((t) => t.startsWith("Bet Accepted #")));
    },
  });
}

// The draws are named by their place: 0 the draw the page opens in, 1 the next.
// spun: draws spun and checked; closed: draws whose betting closed;
// booked: the draw the staked board was booked for, or null when it was
// kept for Repeat with `kept` as the toast.
const TIMINGS = [
  { name: "answers within the step", open: 25, spun: [0, 1], closed: [0, 1], booked: 0 },
  { name: "game sync answered 1.5 s late", open: 25, hold: { get_current_game: 1500 }, spun: [0, 1], closed: [0, 1], booked: 0 },
  { name: "result answered 3.5 s late", open: 25, hold: { get_game_result: 3500 }, spun: [0, 1], closed: [0, 1], booked: 0 },
  { name: "page opened at 15 s left", open: 15, spun: [0, 1], closed: [1], booked: 1 },
  { name: "page opened at 5 s left", open: 5, spun: [1], closed: [1], booked: 1 },
  {
    name: "one tick 12 s late over the close and the spin",
    open: 25,
    lateTick: { at: 21, ms: 12000 },
    spun: [0, 1],
    closed: [0, 1],
    booked: null,
    kept: "Draw Closed - Bet Not Placed",
  },
  { name: "the bid's answer after the next draw's sync", open: 25, swallow: true, spun: [0, 1], closed: [0, 1], booked: 0 },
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

        await runTwoDraws(page, edition, row);

        const draws = (places) => places.map((place) => first + place);
        const own = (endpoint) => "/" + edition.family + "/" + endpoint;
        assert.deepEqual(await gamesAsked(env.control, own("get_game_result")), draws(row.spun), "one spin for each draw spun");
        assert.deepEqual(await gamesAsked(env.control, own("validate_result")), draws(row.spun), "one result check, for the draw spun");
        assert.deepEqual(await page.evaluate(() => window.__closeSounds.map(Number)), draws(row.closed), "one close per draw");
        assert.equal((await gamesAsked(env.control, own("claim_all_tickets"))).length, 2, "one end-of-draw step for each of the two draws");
        const booked = row.booked === null ? [] : draws([row.booked]);
        assert.deepEqual(await gamesAsked(env.control, own("get_win_amount")), booked, "the win query of the booked draw, once");

        const sent = await channelEvents(env.control, edition.bidEvent);
        assert.deepEqual(sent.map((e) => Number(e.args[0].game_id)), booked, "the staked board went out once, or not at all");
        const receipts = (await bridgeCalls(page, "invoke", "print_recipt")).map((c) => decodeGameData(c.args.gameData).record);
        assert.deepEqual(receipts.map((r) => r.ticket_id), sent.map((e) => e.args[0].ticket_id), "one receipt per booked bid");
        const after = await page.evaluate((key) => ({ toasts: window.__toasts, repeat: previousBidAmount, key: localStorage.getItem(key) }), edition.lastRoundKey);
        if (row.booked === null) {
          assert.deepEqual(after.toasts, [row.kept]);
          assert.equal(after.repeat, 10, "the board not sent is kept for Repeat");
        } else {
          assert.deepEqual(after.toasts, ["Bet Accepted #" + sent[0].args[0].ticket_id]);
        }
        assert.deepEqual(page.errors, []);
      });
    }
  });
}
