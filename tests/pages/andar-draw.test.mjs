// The draw cycle of the Andar Bahar page: countdown events, the digit wheel
// and the strip of past results, driven by the page's fake clock.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { channelEvents, channelFlushed, DEFAULT_STORAGE, eventually, openAndarPage, usePageEnvironment, waitForValue } from "./andar-fixture.mjs";
import { seedBoard, spyOnPage, stakeAndPrint } from "./andar-page-helpers.mjs";
import { gamesAsked, runDraws } from "./held-answers.mjs";

const env = usePageEnvironment();
let page;

// Records each server call with the countdown value of the step that made it.
async function spyOnCalls(page) {
  await page.evaluate(() => {
    window.__calls = [];
    const note = (url) => window.__calls.push([new URL(url).pathname, timeLeft]);
    const sendFetch = window.fetch;
    window.fetch = (url, init) => (note(url), sendFetch(url, init));
    const sendForm = $.ajax;
    $.ajax = (options) => (note(options.url), sendForm(options));
  });
}

async function openAt(remain, storage = DEFAULT_STORAGE) {
  await env.control("POST", "clock", { family: "andarbahar", remain_time: remain, frozen: true });
  page = await openAndarPage(env.browser, env, { fakeClock: true, storage });
  await eventually(page, (remain) => timeLeft === remain && $(".dataColumn").length > 0, remain);
  await spyOnPage(page);
  await spyOnCalls(page);
}

async function step(count = 1) {
  for (let i = 0; i < count; i++) await page.clock.runFor(1000);
}

test("one draw from 150 seconds fires each event once, at its second", async () => {
  await openAt(150, { ...DEFAULT_STORAGE, autoBet: "true" });
  // The channel's ping timer runs on the fake clock: 150 s of it in a few
  // real seconds would time the channel out, and its reconnection syncs the
  // balance. The channel is no part of this timeline.
  await page.evaluate(() => socket.disconnect());
  await page.evaluate(() => localStorage.setItem("last_round_game_id", String(gameDetails.id)));
  const seen = [];
  for (let second = 150; second >= 0; second--) {
    await page.evaluate(() => {
      window.__calls = [];
      window.__toasts = [];
      window.__sounds = [];
    });
    await step();
    const happened = await page.evaluate(() => ({
      shown: $("#seconds-left").text(),
      // The later claim-all calls wait for the answers before them.
      calls: window.__calls.map(([path]) => path).filter((path) => !/^\/lucky_card.*claim_all_tickets$/.test(path)),
      toasts: window.__toasts.map(([text]) => text),
      sounds: window.__sounds,
    }));
    assert.equal(happened.shown, `${String(Math.floor(second / 60)).padStart(2, "0")}:${String(second % 60).padStart(2, "0")}`);
    if (happened.calls.length || happened.toasts.length || happened.sounds.length) seen.push([second, happened]);
  }
  const timeline = seen.map(([second, h]) => [second, h.calls, h.toasts, h.sounds]);
  assert.deepEqual(timeline, [
    [145, ["/andarbahar/get_win_amount", "/andarbahar/claim_all_tickets"], [], []],
    [140, ["/andarbahar/get_last_50_results"], [], []],
    [100, ["/andarbahar/get_last_50_results"], [], []],
    [15, [], ["Last Chance"], []],
    [6, ["/counter/fetch_balance", "/counter/fetch_balance"], ["Minimum bet Amount 10"], []],
    [5, [], ["Draw Closed"], ["./sounds/noMoreBet.mp3"]],
    [1, ["/andarbahar/get_game_result"], [], []],
    [0, ["/andarbahar/get_current_game", "/counter/fetch_balance"], [], []],
  ]);
  const { requests } = await env.control("GET", "requests");
  assert.deepEqual(
    requests.filter((r) => r.method === "POST" && r.path.endsWith("/claim_all_tickets")).map((r) => r.path),
    ["/andarbahar/claim_all_tickets", "/lucky_card_timer_16/claim_all_tickets", "/lucky_card/claim_all_tickets"],
  );
});

test("late ticks: the count follows the clock and takes every second a late tick owes, events included", async () => {
  await openAt(20, { ...DEFAULT_STORAGE, autoBet: "true" });
  await seedBoard(page, { chip: 10, jodi: { 37: 10 }, play: 10 });
  const late = async (ms) => {
    await page.evaluate(() => {
      window.__toasts = [];
      window.__calls = [];
    });
    await page.clock.fastForward(ms);
    // The bid's own answer toast comes whenever the server answers: the bid
    // is checked below.
    return page.evaluate(() => ({
      timeLeft,
      shown: $("#seconds-left").text(),
      toasts: window.__toasts.map(([text]) => text).filter((text) => !text.startsWith("Bet Accepted")),
    }));
  };
  // Each fast-forward lets the once-a-second step run once, that many ms late.
  assert.deepEqual(await late(4000), { timeLeft: 16, shown: "00:17", toasts: [] });
  assert.deepEqual(await late(9000), { timeLeft: 7, shown: "00:08", toasts: ["Last Chance"] });
  assert.deepEqual(await late(3000), { timeLeft: 4, shown: "00:05", toasts: ["Draw Closed"] });
  // The autoBet board went out at 6, once.
  const bids = await waitForValue(() => channelEvents(env.control, "bid_placed_andar_bahar"), (e) => e.length === 1);
  assert.equal(bids.length, 1);
  await channelFlushed(page, env);
  assert.equal((await channelEvents(env.control, "bid_placed_andar_bahar")).length, 1);
  assert.deepEqual(page.errors, []);
});

// Each draw's events once, whatever the network's timing: the page's clock
// runs through the end of a draw and the first seconds of the next, against
// a server clock that follows it, with chosen answers held back a while of
// page time, failed or stalled (held-answers.mjs). The page opened at 15 or
// 5 s left fires what its first shown second names. [what, seconds left at
// opening, answers held back, seconds the server's draw ends after the
// page's count, seconds left in the next draw when the run stops]
const atDrawEnd = (plan) => ({ index }) => (index === 0 ? plan : 0);
const ANDAR_TIMINGS = [
  ["answers within the step", 25, {}],
  ["game answers 1.5 s late", 25, { get_current_game: 1500 }],
  ["result answered 3.5 s late", 25, { get_game_result: 3500 }],
  ["page opened at 15 s left", 15, {}],
  ["page opened at 5 s left", 5, {}],
  ["the page reaches 0 while the server's draw has 3 s left", 25, {}, 3],
  ["the game sync at the draw's end fails to connect", 25, { get_current_game: atDrawEnd({ fail: true }) }],
  ["the game sync at the draw's end gets an error status", 25, { get_current_game: atDrawEnd({ status: 500 }) }],
  ["the game sync at the draw's end gets a page that is not JSON", 25, { get_current_game: atDrawEnd({ body: "<html>" }) }],
  ["the game sync at the draw's end stalls 100 s and names the next draw", 25, { get_current_game: atDrawEnd(100000) }, 0, 45],
  ["the game sync at the draw's end stalls 100 s and names the ended draw", 25, { get_current_game: atDrawEnd(100000) }, 1, 45],
  ["game syncs answered out of order, the older naming the next draw", 25, { get_current_game: atDrawEnd(4500) }],
  ["game syncs answered out of order, the older naming the ended draw", 25, { get_current_game: atDrawEnd(4500) }, 1],
];

for (const [what, open, hold, serverBehind = 0, until = 138] of ANDAR_TIMINGS) {
  test(`each draw's events once, for that draw: ${what}`, async () => {
    await openAt(open, { ...DEFAULT_STORAGE, autoBet: "true" });
    await seedBoard(page, { chip: 10, jodi: { 37: 10 }, play: 10 });
    await page.evaluate(() => {
      window.__endSteps = 0;
      const suspend = window.disableAllClicks;
      window.disableAllClicks = (ms) => (window.__endSteps++, suspend(ms));
    });
    const drawn = await page.evaluate(() => Number(gameDetails.id));
    await env.control("DELETE", "requests");
    let serverLeft;
    await runDraws(page, env.control, {
      family: "andarbahar",
      open: open + serverBehind,
      nextSeconds: 150,
      hold,
      // Through 145 (win query, claims) and 140 (strip) of the next draw.
      done: (draws, pageMs) => {
        serverLeft = draws.remainAt(pageMs).remain;
        return draws.ends === 1 && serverLeft <= until;
      },
    });
    const toasts = await page.evaluate(() => window.__toasts.map(([text]) => text).filter((text) => !text.startsWith("Bet Accepted")));
    const bid = open > 6;
    // The wheel's reveal greets once, 7 s after the result's answer.
    assert.deepEqual(toasts, [...(open >= 15 ? ["Last Chance"] : []), "Draw Closed", "!! Welcome !!"]);
    const bids = await channelEvents(env.control, "bid_placed_andar_bahar");
    assert.deepEqual(bids.map((event) => Number(event.args[0].game_id)), bid ? [drawn] : [], "the autoBet board went out once, for its draw");
    assert.deepEqual(await gamesAsked(env.control, "/andarbahar/get_game_result"), [drawn], "one result request, for the draw");
    assert.deepEqual(await gamesAsked(env.control, "/andarbahar/get_win_amount"), bid ? [drawn] : [], "one win query, for the draw bid on");
    assert.equal((await gamesAsked(env.control, "/andarbahar/claim_all_tickets")).length, 1, "one automatic claim");
    const stripRefreshes = [140, 100].filter((second) => second > until).length;
    assert.equal((await gamesAsked(env.control, "/andarbahar/get_last_50_results")).length, stripRefreshes, "the strip refreshed at 140 and 100");
    assert.equal(await page.evaluate(() => window.__endSteps), 1, "one end-of-draw step");
    // The page runs the server's draw, its count within the draw sync's
    // retry of the server's.
    const running = await page.evaluate(() => ({ id: Number(gameDetails.id), shown: timeLeft + 1 }));
    assert.equal(running.id, drawn + 1);
    assert.ok(Math.abs(running.shown - serverLeft) <= 3, `the page shows ${running.shown} s, the server has ${serverLeft} s`);
    assert.deepEqual(page.errors, []);
  });
}

test("from a draw's end until the next draw is named no bet goes out; the operator is told and REPEAT keeps the board", async () => {
  // The server's draw ends 12 s after the page's count: its answer at the
  // page's 0 names the ended draw with 12 s left. PRINT is pressed once the
  // clicks are back, 5 s after 0.
  await openAt(12, { ...DEFAULT_STORAGE, autoBet: "false" });
  const drawn = await page.evaluate(() => Number(gameDetails.id));
  await step(13);
  await eventually(page, () => timeLeft === 12);
  await step(5);
  await stakeAndPrint(page, { chip: 10, jodi: { 37: 20 }, play: 20, balance: 9980 });
  await page.evaluate(() => localStorage.setItem("autoBet", "true"));
  await step(2);
  const refused = await page.evaluate(() => ({
    toasts: window.__toasts.map(([text]) => text),
    board: $(".betBox").eq(37).text(),
    repeat: previousBet[Object.keys(previousBet).find((key) => previousBet[key] === 20)],
  }));
  assert.deepEqual(refused, { toasts: ["Draw Closed - Bet Not Placed"], board: "20", repeat: 20 });
  await channelFlushed(page, env);
  assert.deepEqual(await channelEvents(env.control, "bid_placed_andar_bahar"), [], "neither PRINT nor autoBet at 6 sent the board");
  // Once an answer names the next draw, the board goes out under its id.
  await env.control("POST", "clock", { family: "andarbahar", remain_time: 0 });
  await env.control("POST", "clock", { family: "andarbahar", remain_time: 100, frozen: true });
  await step(3);
  await eventually(page, (next) => Number(gameDetails.id) === next && timeLeft > 90, drawn + 1);
  await page.evaluate(() => localStorage.setItem("autoBet", "false"));
  await stakeAndPrint(page, { chip: 10, jodi: { 37: 20 }, play: 20, balance: 9980 });
  const [bid] = await waitForValue(() => channelEvents(env.control, "bid_placed_andar_bahar"), (events) => events.length === 1);
  assert.equal(Number(bid.args[0].game_id), drawn + 1);
});

test("the page shows the clock, the draw's end time and id", async () => {
  await openAt(120);
  await step();
  const shown = await page.evaluate(() => ({
    clock: $("#current-time").text(),
    drawTime: $(".draw_time_show").text(),
    ticketNo: $(".ticket-no").text(),
    id: String(gameDetails.id),
  }));
  assert.match(shown.clock, /^\d\d-\d\d-\d{4}, \d\d:\d\d:\d\d [ap]m$/);
  assert.match(shown.drawTime, /^\d\d:\d\d [AP]M$/);
  assert.equal(shown.ticketNo, shown.id);
});

test("a page opened below 145 seconds makes no win query and at exactly 100 refreshes the strip at once", async () => {
  await openAt(100);
  await step();
  assert.deepEqual(await page.evaluate(() => window.__calls.map(([path]) => path)), ["/andarbahar/get_last_50_results"]);
});

test("for 5000 ms after zero the markup clicks rest, right clicks stay live", async () => {
  await openAt(1);
  await page.evaluate(() => $("#user_balance").text(500));
  await step(2);
  await page.click("#jodi-5");
  await page.click("#printButton");
  await page.click(".tool-button:has-text('DOUBLE')");
  assert.equal(await page.evaluate(() => $(".betBox").eq(5).text()), "0");
  assert.equal(await page.evaluate(() => document.querySelectorAll("[onclick]").length), 0);
  await page.evaluate(() => {
    const box = document.getElementsByClassName("betBox")[6];
    box.textContent = "10";
    box.classList.add("shown");
  });
  await page.click("#jodi-6", { button: "right" });
  assert.equal(await page.evaluate(() => $(".betBox").eq(6).text()), "8", "the right click took the 2-chip off");
  await page.clock.runFor(4900);
  assert.equal(await page.evaluate(() => document.querySelectorAll("[onclick]").length), 0);
  await page.clock.runFor(100);
  await page.evaluate(() => (timeLeft = 100));
  await page.click("#jodi-5");
  assert.equal(await page.evaluate(() => $(".betBox").eq(5).text()), "2");
});

test("while no draw is known the page asks again every 5 seconds", async () => {
  const closed = { path: "/andarbahar/get_current_game", envelope: { status: "success", message: "", extras: [] } };
  await env.control("POST", "script", { ...closed, times: 2 });
  page = await openAndarPage(env.browser, env, { fakeClock: true });
  await eventually(page, () => typeof updateTimer === "function" && $("#message").text() === "Game Close");
  await spyOnPage(page);
  await spyOnCalls(page);
  await step(4);
  assert.deepEqual(await page.evaluate(() => window.__calls), []);
  assert.equal(await page.evaluate(() => $("#seconds-left").text()), "");
  await step(1);
  await eventually(page, () => window.__toasts.some(([text]) => text === "Game Close"));
  await step(5);
  await eventually(page, () => timeLeft !== undefined);
  assert.deepEqual(
    await page.evaluate(() => window.__calls.map(([path]) => path)),
    ["/andarbahar/get_current_game", "/andarbahar/get_current_game"],
  );
});

test("a game answer that is not 2xx opens the no-internet notice and the count goes on", async () => {
  await openAt(50);
  await env.control("POST", "script", { path: "/andarbahar/get_current_game", status: 500, envelope: { status: "success", message: "", extras: [] } });
  await page.evaluate(() => fetchGameDetails());
  assert.equal(await page.evaluate(() => $(".noInternetModal").css("display")), "flex");
  assert.equal(await page.evaluate(() => timeLeft), 50);
});

const OUTER_STEPS = [1, 3, 5, 7, 9, 2, 0, 8, 6, 4];
const INNER_STEPS = [5, 3, 1, 9, 7, 4, 6, 8, 0, 2];

test("the wheel stops each of the 100 results at its angles", async () => {
  await openAt(120);
  const angles = await page.evaluate(() => {
    const out = [];
    for (let andar = 0; andar < 10; andar++) {
      for (let bahar = 0; bahar < 10; bahar++) {
        const a = spinAngles(andar, bahar);
        out.push([andar, bahar, a.outer, a.inner]);
      }
    }
    return out;
  });
  for (const [andar, bahar, outer, inner] of angles) {
    assert.equal(outer, 3600 + OUTER_STEPS[andar] * 36, `outer angle for ${andar}`);
    assert.equal(inner, 3600 + INNER_STEPS[bahar] * 36, `inner angle for ${bahar}`);
  }
});

// The ring pictures are drawn from the sector orders in art/; the angles the
// page turns each ring by must bring the drawn digit of those pictures under
// the selector. After k steps clockwise the outer digit k sectors
// counter-clockwise of the top sits there; the inner ring turns the other way.
const RING_ORDERS = JSON.parse(readFileSync(new URL("../../art/wheel-orders.json", import.meta.url), "utf8")).andar_bahar;

test("the stopped rings hold the drawn digits of the ring pictures under the selector", async () => {
  await openAt(120);
  const angles = await page.evaluate(() => Array.from({ length: 10 }, (_, digit) => spinAngles(digit, digit)));
  const step = RING_ORDERS.sector_degrees;
  const underSelector = angles.map(({ outer, inner }) => [
    RING_ORDERS.outer[(10 - ((outer / step) % 10)) % 10],
    RING_ORDERS.inner[(inner / step) % 10],
  ]);
  assert.deepEqual(underSelector, Array.from({ length: 10 }, (_, digit) => [digit, digit]));
});

// Each layer's box in percent of the wheel region: [centre x, centre y, width, height].
const WHEEL_LAYERS = [
  ["outer ring", "#roulette-wheel1", [50, 50, 98, 98]],
  ["inner ring", "#roulette-wheel2", [50, 50, 70, 70]],
  ["selector", "#selected-img", [49.3, 19, 37, 40]],
  ["centre ball", ".wheel .center-ball", [50, 50, 35, 35]],
  ["result panel", ".wheel .big-small-wrapper", [50, 50, 25, 25]],
  ["wooden frame", ".wheel .wood-ring", [50, 47, 110, 115]],
];

test("each wheel layer sits centred and sized on the wheel region", async () => {
  await openAt(120);
  const boxes = await page.evaluate((selectors) => {
    // Hold the result panel's pulse at its start, where its scale is 1.
    for (const animation of document.getAnimations()) {
      animation.pause();
      animation.currentTime = 0;
    }
    const region = document.querySelector(".wheel").getBoundingClientRect();
    return selectors.map((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return [
        ((box.left + box.width / 2 - region.left) / region.width) * 100,
        ((box.top + box.height / 2 - region.top) / region.height) * 100,
        (box.width / region.width) * 100,
        (box.height / region.height) * 100,
      ];
    });
  }, WHEEL_LAYERS.map(([, selector]) => selector));
  WHEEL_LAYERS.forEach(([name, , expected], i) => {
    const measured = boxes[i];
    assert.ok(
      measured.every((value, k) => Math.abs(value - expected[k]) < 0.3),
      `${name}: measured ${measured.map((v) => v.toFixed(1)).join(", ")}, wanted ${expected.join(", ")}`,
    );
  });
  // No layer draws a box around itself: the pictures are round.
  const outlines = await page.evaluate((selectors) => selectors.map((selector) => {
    const style = getComputedStyle(document.querySelector(selector));
    return [selector, style.boxShadow, style.borderTopWidth, style.outlineStyle];
  }), WHEEL_LAYERS.map(([, selector]) => selector));
  for (const [selector, ...drawn] of outlines) assert.deepEqual(drawn, ["none", "0px", "none"], selector);
  // The frame is drawn over every other layer.
  assert.equal(await page.evaluate(() => document.querySelector(".wheel").lastElementChild.className), "wood-ring");
});

test("a result spins both rings from rest and reveals the digits at 7000 ms", async () => {
  await env.control("POST", "clock", { family: "andarbahar", remain_time: 2, frozen: true, result: { andar: 4, bahar: 3, x_val: "2x" } });
  page = await openAndarPage(env.browser, env, { fakeClock: true });
  await eventually(page, () => timeLeft === 2);
  await spyOnPage(page);
  await page.evaluate(() => $("#andarRes").text("9"));
  await step(2);
  await eventually(page, () => window.__sounds.length > 0);
  // Keep the countdown away from its next result request.
  await page.evaluate(() => (timeLeft = 100));
  const rings = () => page.evaluate(() => [$("#roulette-wheel1")[0].style.transform, $("#roulette-wheel2")[0].style.transform]);
  assert.deepEqual(await rings(), ["rotate(0deg)", "rotate(0deg)"]);
  assert.equal(await page.evaluate(() => $("#andarRes").text()), "");
  await page.clock.runFor(100);
  assert.deepEqual(await rings(), ["rotate(3924deg)", "rotate(-3924deg)"]);
  assert.match(await page.evaluate(() => $("#roulette-wheel1")[0].style.transition), /5000ms cubic-bezier\(0?\.17, ?0?\.67, ?0?\.12, ?0?\.99\)/);
  await page.clock.runFor(6800);
  assert.deepEqual(await page.evaluate(() => [$("#andarRes").text(), $("#baharRes").text()]), ["", ""]);
  await page.clock.runFor(100);
  assert.deepEqual(await page.evaluate(() => [$("#andarRes").text(), $("#baharRes").text()]), ["4", "3"]);
  assert.ok(await page.evaluate(() => window.__toasts.some(([text]) => text === "!! Welcome !!")));
  assert.deepEqual(await page.evaluate(() => window.__sounds), ["./sounds/spinnerSound.mp3"]);
});

// Answers to the result request that must leave the wheel alone.
const RESULT_ANSWERS = [
  { name: "an empty extras", answer: { envelope: { status: "success", message: "", extras: [] } }, notice: false },
  { name: "a record without result", answer: { envelope: { status: "success", message: "", extras: [{}] } }, notice: false },
  { name: "a body without extras", answer: { envelope: { status: "success", message: "" } }, notice: true },
  { name: "a body that is not JSON", answer: { body: "<html>", content_type: "text/html" }, notice: true },
];

for (const { name, answer, notice } of RESULT_ANSWERS) {
  test(`a result answer with ${name} leaves the wheel as it was`, async () => {
    await openAt(120);
    await page.evaluate(() => $("#andarRes").text("7"));
    await env.control("POST", "script", { path: "/andarbahar/get_game_result", ...answer });
    await page.evaluate(() => fetchGameResult());
    await page.clock.runFor(8000);
    assert.equal(await page.evaluate(() => $("#andarRes").text()), "7");
    assert.equal(await page.evaluate(() => $(".noInternetModal").css("display")), notice ? "flex" : "none");
  });
}

test("with sound off the wheel spins silently", async () => {
  await openAt(120, { ...DEFAULT_STORAGE, sound: "false" });
  await page.evaluate(() => startSpin(6, 8, "1x"));
  await page.clock.runFor(7000);
  assert.deepEqual(await page.evaluate(() => [window.__sounds, $("#andarRes").text(), $("#baharRes").text()]), [[], "6", "8"]);
});

function resultRows(count) {
  return Array.from({ length: count }, (_, n) => ({
    end_time: `2026-12-14T${String(19 - (n % 10)).padStart(2, "0")}:08:09`,
    result: { andar: n % 10, bahar: (n * 3) % 10, x_val: "1x" },
  }));
}

test("the strip shows one column per result, latest first and highlighted", async () => {
  await openAt(120);
  const rows = [
    { end_time: "2026-12-14T19:08:09", result: { andar: 3, bahar: 4, x_val: "1x" } },
    { end_time: "2026-12-14T07:05:00", result: { andar: 0, bahar: 7, x_val: "1x" } },
    { end_time: "2026-12-14T00:05:00", result: { andar: 9, bahar: 9, x_val: "1x" } },
  ];
  await env.control("POST", "script", { path: "/andarbahar/get_last_50_results", envelope: { status: "success", message: "", extras: rows } });
  await page.evaluate(() => get_last_50_results());
  const columns = await page.evaluate(() =>
    $(".dataColumn")
      .map((_, column) => [$(column).children().map((_, cell) => `${cell.className}=${cell.textContent}`).get()])
      .get(),
  );
  assert.deepEqual(columns, [
    ["firstrow firstColumn=19:08:09", "outlined-white firstColumn=3", "outlined-text firstColumn=4", "outlined-white firstColumn=34"],
    ["firstrow=07:05:00", "outlined-white=0", "outlined-text=7", "outlined-white=07"],
    ["firstrow=00:05:00", "outlined-white=9", "outlined-text=9", "outlined-white=99"],
  ]);
});

test("the strip keeps its columns on an empty list and on a failed request", async () => {
  await openAt(120);
  await env.control("POST", "script", [
    { path: "/andarbahar/get_last_50_results", envelope: { status: "success", message: "", extras: resultRows(5) } },
    { path: "/andarbahar/get_last_50_results", envelope: { status: "success", message: "", extras: [] } },
    { path: "/andarbahar/get_last_50_results", status: 500, envelope: { status: "success", message: "", extras: resultRows(2) } },
  ]);
  await page.evaluate(() => get_last_50_results());
  await page.evaluate(() => get_last_50_results());
  assert.equal(await page.evaluate(() => $(".dataColumn").length), 5);
  assert.equal(await page.evaluate(() => $(".noInternetModal").css("display")), "none");
  await page.evaluate(() => get_last_50_results());
  assert.equal(await page.evaluate(() => $(".dataColumn").length), 5);
  assert.equal(await page.evaluate(() => $(".noInternetModal").css("display")), "flex");
});

test("the mouse wheel scrolls the strip sideways and not the page", async () => {
  await openAt(120);
  await env.control("POST", "script", { path: "/andarbahar/get_last_50_results", envelope: { status: "success", message: "", extras: resultRows(50) } });
  await page.evaluate(() => get_last_50_results());
  assert.equal(await page.evaluate(() => $(".dataColumn").length), 50);
  await page.hover(".scroll-container");
  await page.mouse.wheel(0, 120);
  await page.waitForFunction(() => $(".scroll-container")[0].scrollLeft > 0, null, { polling: 50, timeout: 5000 });
  assert.equal(await page.evaluate(() => window.scrollY), 0, "the page stays where it was");
});
