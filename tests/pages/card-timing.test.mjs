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

const env = usePageEnvironment();

const STEP_MS = 500;
// Seconds of every draw after the first, as the server reports them.
const NEXT_DRAW_SECONDS = 30;
// Page time run after the second draw's end, for late answers to land.
const AFTER_LAST_END_MS = 9000;

// Counts the page's requests and answers still out, so each step waits
// until all that are not held back have been handled.
async function countOpenCalls(page) {
  await page.evaluate(() => {
    window.__open = 0;
    window.__closeSounds = [];
    $(document)
      .on("ajaxSend", () => window.__open++)
      .on("ajaxComplete", () => window.__open--);
    const realFetch = window.fetch;
    window.fetch = (...args) => {
      window.__open++;
      return realFetch(...args).finally(() => window.__open--);
    };
    const play = window.playPageSound;
    window.playPageSound = (url, ...rest) => {
      if (/noMoreBet/.test(url)) window.__closeSounds.push(String(CURRENT_GAME_ID));
      return play(url, ...rest);
    };
  });
}

// Answers of `endpoint` reach the page `ms` of page time after it asked.
async function holdAnswers(page, network, endpoint, ms) {
  await page.route(
    (url) => url.pathname.endsWith("/" + endpoint),
    async (route) => {
      network.fetching++;
      const response = await route.fetch();
      network.held.push({ due: network.pageMs + ms, release: () => route.fulfill({ response }) });
      network.fetching--;
    },
  );
}

// Waits until every call out is one held back; twice, as a chained call
// (the claims, one family after the other) starts after the one before
// has been read.
async function settled(page, network, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  for (let quiet = 0; quiet < 2; ) {
    const open = await page.evaluate(() => window.__open);
    quiet = open === network.held.length + network.fetching ? quiet + 1 : 0;
    if (Date.now() > deadline) throw new Error(`calls still out after ${timeoutMs} ms: ${open}`);
  }
}

// Runs the page from `open` seconds left through the end of the next draw.
// row: { open, hold: { endpoint: ms }, lateTick: { at, ms }, swallow }.
async function runTwoDraws(page, edition, row) {
  const network = { pageMs: 0, held: [], fetching: 0 };
  for (const [endpoint, ms] of Object.entries(row.hold ?? {})) await holdAnswers(page, network, endpoint, ms);
  let remain = row.open;
  let shown = remain;
  let ends = 0;
  let endedAt;
  let swallowed = false;
  const setServer = async (seconds) => {
    if (seconds === shown) return;
    shown = seconds;
    await env.control("POST", "clock", { family: edition.family, remain_time: seconds, frozen: true });
  };
  const advanceServer = async (ms) => {
    remain -= ms / 1000;
    if (remain <= 0) {
      remain += NEXT_DRAW_SECONDS;
      ends++;
      if (ends === 2) endedAt = network.pageMs + ms;
    }
    await setServer(Math.ceil(remain));
  };
  while (endedAt === undefined || network.pageMs < endedAt + AFTER_LAST_END_MS) {
    let ms = STEP_MS;
    if (row.lateTick && ends === 0 && remain === row.lateTick.at) {
      ms = row.lateTick.ms;
      await advanceServer(ms);
      await page.clock.fastForward(ms);
    } else {
      await advanceServer(ms);
      await page.clock.runFor(ms);
    }
    network.pageMs += ms;
    for (const answer of network.held.filter((a) => a.due <= network.pageMs)) {
      network.held.splice(network.held.indexOf(answer), 1);
      await answer.release();
    }
    await settled(page, network);
    // The booked bid's answer comes once the page runs the next draw.
    if (row.swallow && !swallowed && ends === 1 && remain <= NEXT_DRAW_SECONDS - 3) {
      swallowed = true;
      const [held] = await channelEvents(env.control, "bidd_success", "swallowed");
      assert.ok(held, "the bid was booked and its answer held");
      await env.control("POST", "emit", { event: "bidd_success", payload: held.args[0], username: CARD_STORAGE.user_name });
      await eventually(page, () => window.__toasts.some((t) => t.startsWith("Bet Accepted #")));
    }
  }
}

// The page's calls of one path (preflights left out).
async function calls(path) {
  const { requests } = await env.control("GET", "requests");
  return requests.filter((r) => r.path === path && r.method === "POST");
}

async function requestedGames(path) {
  return (await calls(path))
    .map((r) => {
      const body = r.content_type?.startsWith("application/json") ? JSON.parse(r.body) : Object.fromEntries(new URLSearchParams(r.body));
      return Number(body.game_id);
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
        await countOpenCalls(page);
        await page.evaluate((target) => {
          $(target).attr("data-bid_val", "10").trigger("change");
          window.__toasts = [];
        }, boardTarget(edition.keys[0]));
        await env.control("DELETE", "requests");

        await runTwoDraws(page, edition, row);

        const draws = (places) => places.map((place) => first + place);
        const own = (endpoint) => "/" + edition.family + "/" + endpoint;
        assert.deepEqual(await requestedGames(own("get_game_result")), draws(row.spun), "one spin for each draw spun");
        assert.deepEqual(await requestedGames(own("validate_result")), draws(row.spun), "one result check, for the draw spun");
        assert.deepEqual(await page.evaluate(() => window.__closeSounds.map(Number)), draws(row.closed), "one close per draw");
        assert.equal((await calls(own("claim_all_tickets"))).length, 2, "one end-of-draw step for each of the two draws");
        const booked = row.booked === null ? [] : draws([row.booked]);
        assert.deepEqual(await requestedGames(own("get_win_amount")), booked, "the win query of the booked draw, once");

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
