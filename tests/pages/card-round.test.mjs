// The round loop, the result wheel, the win check and the history strip of
// both Lucky Card pages, driven by the page's paused clock against a server
// clock that counts the same seconds.
import assert from "node:assert/strict";
import { test } from "node:test";
import { channelEvents, channelFlushed, eventually, usePageEnvironment } from "./andar-fixture.mjs";
import { boardTarget, CARD_EDITIONS, CARD_STORAGE, openCardPage } from "./card-fixture.mjs";

const env = usePageEnvironment();
let page;

// Records every form call with the TIMER at the moment it was made.
async function spyOnCalls(page) {
  await page.evaluate(() => {
    window.__calls = [];
    const sendForm = $.ajax;
    $.ajax = (options) => (window.__calls.push([new URL(options.url).pathname, TIMER]), sendForm(options));
  });
}

async function answered(page) {
  await eventually(page, () => $.active === 0);
}

const DRAWN = {
  "12 cards": { res_1: "Q", res_2: "heart", res_3: "7x" },
  "16 cards": { res_1: "K", res_2: "dimond", res_3: "12x" },
};

test("one round: loader, close at 20, spin at 10 to the declared result, strip at 3, next game below 0", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      await env.reset();
      const result = DRAWN[edition.name];
      page = await openCardPage(env, edition, {
        keepLoader: true,
        result,
        storage: { ...CARD_STORAGE, autoClaim: "false", autoBet: "true" },
      });
      assert.deepEqual(await page.evaluate(() => [$("#wrapper").is(":visible"), $("#loader_wrapper").is(":visible")]), [false, true]);
      await page.clock.runFor(4999);
      assert.equal(await page.evaluate(() => $("#wrapper").is(":visible")), false);
      await page.clock.runFor(1);
      assert.deepEqual(await page.evaluate(() => [$("#wrapper").is(":visible"), $("#loader_wrapper").is(":visible")]), [true, false]);
      await answered(page);
      await spyOnCalls(page);
      await page.click(boardTarget(edition.keys[0]));

      // The server's clock follows the page's seconds (TIMER 95 after the loader).
      let serverRemain = await page.evaluate(() => TIMER);
      const seen = [];
      let angles;
      for (let tick = 0; tick < 100; tick++) {
        serverRemain -= 1;
        if (serverRemain <= 0) serverRemain = 100;
        await env.control("POST", "clock", { family: edition.family, remain_time: serverRemain, frozen: true });
        await page.evaluate(() => {
          window.__calls = [];
          window.__sounds = [];
        });
        await page.clock.runFor(1000);
        await answered(page);
        const now = await page.evaluate(() => ({
          timer: TIMER,
          shown: $("#time").text(),
          // The channel's ping timer runs on the page's clock, which moves
          // faster than the server's pings: a reconnection syncs the balance.
          calls: window.__calls.map(([path]) => path).filter((path) => path !== "/counter/fetch_balance"),
          sounds: window.__sounds,
          label: $("#dialog_box_lbl").text(),
          open: $(".bids_td").toArray().every((e) => e.dataset.status === "1"),
        }));
        // A game sync may change TIMER after the tick wrote the display.
        if (!now.calls.some((path) => path.endsWith("/get_current_game"))) {
          assert.equal(now.shown, String(Math.max(now.timer - 10, 0)), `display at TIMER ${now.timer}`);
        }
        if (now.calls.length || now.sounds.length) seen.push([now.calls.sort(), now.sounds, now.label, now.open]);
        if (now.calls.includes("/" + edition.family + "/validate_result")) {
          angles = await page.evaluate(() => [final_position1, final_position2, $("#roulette-wheel1")[0].style.transform, $("#roulette-wheel2")[0].style.transform]);
        }
        if (tick > 80 && now.timer > 90) break;
      }
      const own = (name) => "/" + edition.family + "/" + name;
      assert.deepEqual(seen, [
        [[], ["./assets/audio/noMoreBet.mp3"], "No more play", false],
        [[own("get_game_result")], ["../game/assets/audio/spinnerSound.mp3"], "", false],
        [[edition.stripPath, own("validate_result"), own("get_current_game")].sort(), [], "Try Again!", true],
        [[own("get_current_game"), edition.stripPath].sort(), [], "Place your chips!", true],
      ]);
      const face = edition.faceBase + edition.faceSteps[result.res_1] * edition.stepDegrees;
      const suit = edition.suitBase + edition.suitSteps[result.res_2] * edition.stepDegrees;
      assert.deepEqual(angles, [face, suit, `translate(-50%, -50%) rotate(${face}deg)`, `translate(-50%, -50%) rotate(-${suit}deg)`]);

      // The staked board went out at the close, as autoBet asks.
      const { events } = await env.control("GET", "events");
      assert.equal(events.filter((e) => e.direction === "in" && e.event === edition.bidEvent).length, 1);
      assert.ok((await page.evaluate(() => TIMER)) > 90, "the next game's seconds arrived");
      assert.deepEqual(page.errors, []);
    });
  }
});

// On a busy machine the page's one-second timer fires late; fastForward
// jumps the clock and fires the timer once, as a late tick does.
test("late ticks: the count follows the clock, and the marks a late tick skips still close and spin", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      await env.reset();
      page = await openCardPage(env, edition, {
        remain: 30,
        result: DRAWN[edition.name],
        storage: { ...CARD_STORAGE, autoClaim: "false", autoBet: "true" },
      });
      await page.click(boardTarget(edition.keys[0]));
      const late = async (ms, serverRemain) => {
        await env.control("POST", "clock", { family: edition.family, remain_time: serverRemain, frozen: true });
        await page.evaluate(() => (window.__calls = []));
        await page.clock.fastForward(ms);
        await answered(page);
        return page.evaluate(() => ({
          timer: TIMER,
          shown: $("#time").text(),
          label: $("#dialog_box_lbl").text(),
          open: $(".bids_td").toArray().every((e) => e.dataset.status === "1"),
          calls: window.__calls.map(([path]) => path),
        }));
      };
      await spyOnCalls(page);
      // 25 s left after the loader; the next tick comes 4 s late.
      assert.deepEqual(await late(4000, 21), { timer: 21, shown: "11", label: "", open: true, calls: [] });
      // 21 -> 17 passes the close at 20: the staked board goes out (autoBet).
      const closed = await late(4000, 17);
      assert.deepEqual({ ...closed, calls: [] }, { timer: 17, shown: "7", label: "No more play", open: false, calls: [] });
      const { events } = await env.control("GET", "events");
      const bids = events.filter((e) => e.direction === "in" && e.event === edition.bidEvent);
      assert.equal(bids.length, 1, "the board went out once, before the server's close");
      // 17 -> 8 passes the spin's start at 10: the result is asked for.
      const spinning = await late(9000, 8);
      assert.equal(spinning.timer, 8);
      assert.ok(spinning.calls.includes("/" + edition.family + "/get_game_result"), `the wheel started: ${spinning.calls}`);
      assert.deepEqual(page.errors, []);
    });
  }
});

// From the wheel's stop until a game answer names the next draw, the page's
// count (the stop callback's 101) belongs to no draw it knows: a Bet press
// then would name the ended draw.
test("a Bet press between the wheel's stop and the next draw's game answer is kept for Repeat, then sent for the next draw", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      await env.reset();
      page = await openCardPage(env, edition, { remain: 12, keepLoader: true, result: DRAWN[edition.name] });
      const ended = await page.evaluate(() => String(CURRENT_GAME_ID));
      const gameSync = "/" + edition.family + "/get_current_game";
      // The stop's game sync and every retry fail until the next draw runs.
      await env.control("POST", "script", { path: gameSync, status: 500, body: "<html>Internal Server Error</html>", times: 100 });
      await env.control("DELETE", "requests");
      for (let second = 0; second < 15; second++) {
        await page.clock.runFor(1000);
        await answered(page);
        if ((await env.control("GET", "requests")).requests.some((r) => r.path === gameSync)) break;
      }
      const staked = boardTarget(edition.keys[0]);
      const press = () =>
        page.evaluate((staked) => {
          $(staked).attr("data-bid_val", "10").trigger("change");
          $(".bet_btn").trigger("click");
        }, staked);
      await press();
      const gap = await page.evaluate(() => ({
        timer: TIMER,
        shownId: $("#game_id_lbl").text(),
        notice: $(".noInternetModal").is(":visible"),
        toasts: window.__toasts,
        stakes: Object.values(get_current_bids()).filter((stake) => stake !== "0"),
        repeat: previousBidAmount,
      }));
      assert.ok(gap.timer > 90, `the stop callback's count: ${gap.timer}`);
      assert.deepEqual(gap, { ...gap, shownId: ended, notice: true, toasts: ["Draw Closed - Bet Not Placed"], stakes: [], repeat: 10 });
      await channelFlushed(page, env);
      assert.deepEqual(await channelEvents(env.control, edition.bidEvent), [], "no bid for the ended draw");

      // The next draw runs and the game sync answers again: the retry learns it.
      await env.control("DELETE", "script");
      await env.control("POST", "clock", { family: edition.family, remain_time: 0 });
      await env.control("POST", "clock", { family: edition.family, remain_time: 60, frozen: true });
      const next = (await env.control("GET", "state")).games[edition.family].id;
      await page.clock.runFor(3000);
      await answered(page);
      assert.equal(await page.evaluate(() => String(CURRENT_GAME_ID)), String(next));
      await press();
      await channelFlushed(page, env);
      const sent = await channelEvents(env.control, edition.bidEvent);
      assert.deepEqual(sent.map((e) => String(e.args[0].game_id)), [String(next)]);
      assert.deepEqual(page.errors, []);
    });
  }
});
