// The Andar Bahar board: limits, toasts and balance bookkeeping of every
// staking operation.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openAndarPage, startEnvironment } from "./andar-fixture.mjs";
import { boardState, clickAll, seedBoard, waitForStart } from "./andar-page-helpers.mjs";

let env;
let page;
before(async () => {
  env = await startEnvironment();
  page = await openAndarPage(env.browser, env, { fakeClock: true });
  await waitForStart(page);
});
after(() => env.stop());

const ROW_3 = [30, 31, 32, 33, 34, 35, 36, 37, 38, 39];

// Each case: the board before, the clicks, and what must hold after.
const CASES = [
  {
    name: "jodi box with chip 500 reaches the limit on the second click and stays there silently",
    seed: { chip: 500 },
    clicks: ["jodi-5", "jodi-5"],
    expect: { jodi: { 5: "1000" }, balance: "9000", play: "1000", toasts: ["Max Limit 1000"] },
    then: { clicks: ["jodi-5"], expect: { jodi: { 5: "1000" }, balance: "9000", toasts: [] } },
  },
  {
    name: "jodi box at 900 with chip 200 is cut at 1000 and charges 100",
    seed: { chip: 200, jodi: { 12: 900 }, play: 900, balance: 5000 },
    clicks: ["jodi-12"],
    expect: { jodi: { 12: "1000" }, balance: "4900", play: "1000", toasts: ["Max Limit 1000"], jodiFloat: { 12: ["1000", "90000"] } },
  },
  {
    name: "jodi box with the balance below the chip refuses even when the box is full",
    seed: { chip: 50, jodi: { 40: 1000 }, play: 1000, balance: 49 },
    clicks: ["jodi-40", "jodi-41"],
    expect: { jodi: { 40: "1000", 41: "0" }, balance: "49", toasts: ["Insufficient Balance", "Insufficient Balance"] },
  },
  {
    name: "row button with chip 200 needs ten chips of balance",
    seed: { chip: 200, balance: 1999 },
    clicks: ["side-all-3"],
    expect: { jodi: Object.fromEntries(ROW_3.map((i) => [i, "0"])), balance: "1999", play: "0", toasts: ["Insufficient Balance"] },
  },
  {
    name: "row button with exactly ten chips of balance stakes all ten boxes",
    seed: { chip: 200, balance: 2000 },
    clicks: ["side-all-3"],
    expect: { jodi: Object.fromEntries(ROW_3.map((i) => [i, "200"])), balance: "0", play: "2000", toasts: [] },
  },
  {
    name: "row button cuts a box at 950 to 1000 and stakes the other nine",
    seed: { chip: 100, jodi: { 34: 950 }, play: 950, balance: 5000 },
    clicks: ["side-all-3"],
    expect: { jodi: { 30: "100", 34: "1000", 39: "100" }, balance: "4050", play: "1900", toasts: ["Max Limit 1000"] },
  },
  {
    name: "column button stakes the ten boxes of its column",
    seed: { chip: 10, balance: 500 },
    clicks: ["lower-all-7"],
    expect: { jodi: { 7: "10", 17: "10", 97: "10", 8: "0" }, balance: "400", play: "100", toasts: [] },
  },
  {
    name: "Andar box reaches 10000 without a toast, the next click charges nothing",
    seed: { chip: 500, andar: { 4: 9500 }, play: 9500, balance: 3000 },
    clicks: ["andar-4", "andar-4"],
    expect: { andar: { 4: "10000" }, balance: "2500", play: "10000", toasts: ["Max Limit 10000"] },
  },
  {
    name: "Bahar box stakes the chip and shows nine times the stake",
    seed: { chip: 20 },
    clicks: ["bahar-9", "bahar-9"],
    expect: { bahar: { 9: "40" }, balance: "9960", play: "40", toasts: [] },
  },
  {
    name: "right click with chip 50 empties a box of 20 and gives 20 back; an empty box is left alone",
    seed: { chip: 50, jodi: { 66: 20 }, play: 20, balance: 100 },
    clicks: ["!jodi-66", "!jodi-67"],
    expect: { jodi: { 66: "0", 67: "0" }, jodiShown: { 66: false }, balance: "120", play: "0", toasts: [] },
  },
  {
    name: "right click on an Andar box of 50 with chip 10 leaves 40",
    seed: { chip: 10, andar: { 2: 50 }, play: 50, balance: 100 },
    clicks: ["!andar-2"],
    expect: { andar: { 2: "40" }, andarFloat: { 2: ["40", "360"] }, balance: "110", play: "40" },
  },
  {
    name: "right click on a row button takes a chip off each staked box of the row",
    seed: { chip: 5, jodi: { 50: 20, 51: 3 }, play: 23, balance: 0 },
    clicks: ["!side-all-5"],
    expect: { jodi: { 50: "15", 51: "0" }, balance: "8", play: "15" },
  },
  {
    name: "DOUBLE with 150 for a box of 100 refuses it",
    seed: { jodi: { 5: 100 }, play: 100, balance: 150 },
    clicks: ["DOUBLE"],
    expect: { jodi: { 5: "100" }, balance: "150", play: "100", toasts: ["Insufficient Balance"] },
  },
  {
    name: "DOUBLE with 200 for a box of 100 doubles it and charges 100",
    seed: { jodi: { 5: 100 }, play: 100, balance: 200 },
    clicks: ["DOUBLE"],
    expect: { jodi: { 5: "200" }, balance: "100", play: "200", toasts: [] },
  },
  {
    name: "DOUBLE of a jodi box of 600 is cut at 1000",
    seed: { jodi: { 99: 600 }, play: 600, balance: 5000 },
    clicks: ["DOUBLE"],
    expect: { jodi: { 99: "1000" }, balance: "4600", play: "1000", toasts: ["Max limit 1000!"] },
  },
  {
    name: "DOUBLE of an Andar box of 6000 needs 12000 and is cut at 10000",
    seed: { andar: { 1: 6000 }, play: 6000, balance: 12000 },
    clicks: ["DOUBLE"],
    expect: { andar: { 1: "10000" }, balance: "8000", play: "10000", toasts: ["Max limit 10000"] },
  },
  {
    name: "DOUBLE passes over an Andar box it cannot cover without a toast",
    seed: { andar: { 1: 600 }, bahar: { 1: 100 }, play: 700, balance: 1000 },
    clicks: ["DOUBLE"],
    expect: { andar: { 1: "600" }, bahar: { 1: "200" }, balance: "900", play: "800", toasts: [] },
  },
  {
    name: "REPEAT on an empty board brings the last bid back and charges it",
    seed: { previousBet: { 37: 30, A_2: 20, B_0: 0 }, balance: 1000 },
    clicks: ["REPEAT"],
    expect: { jodi: { 37: "30" }, andar: { 2: "20" }, balance: "950", play: "50", toasts: ["Repeated"] },
    then: { clicks: ["REPEAT"], expect: { jodi: { 37: "30" }, balance: "950", play: "50", toasts: ["Repeated"] } },
  },
  {
    name: "REPEAT over a board holding 10 on 37 charges only the difference",
    seed: { previousBet: { 37: 30, A_2: 20 }, jodi: { 37: 10 }, play: 10, balance: 1000 },
    clicks: ["REPEAT"],
    expect: { jodi: { 37: "30" }, andar: { 2: "20" }, balance: "960", play: "50" },
  },
  {
    name: "REPEAT with no last bid only shows the toast",
    seed: { previousBet: {}, balance: 1000 },
    clicks: ["REPEAT"],
    expect: { balance: "1000", play: "0", toasts: ["Repeated"] },
  },
  {
    name: "REPEAT beyond the balance leaves it below 0 and the next chip is refused",
    seed: { chip: 2, previousBet: { 10: 500 }, balance: 100 },
    clicks: ["REPEAT", "jodi-11"],
    expect: { jodi: { 10: "500", 11: "0" }, balance: "-400", toasts: ["Repeated", "Insufficient Balance"] },
  },
];

function assertState(state, expect, label) {
  for (const [field, boxes] of Object.entries(expect)) {
    if (field === "balance" || field === "play") assert.equal(state[field], boxes, `${label}: ${field}`);
    else if (field === "toasts") assert.deepEqual(state.toasts.map(([text]) => text), boxes, `${label}: toasts`);
    else for (const [box, value] of Object.entries(boxes)) assert.deepEqual(state[field][box], value, `${label}: ${field}[${box}]`);
  }
}

for (const c of CASES) {
  test(c.name, async () => {
    await seedBoard(page, c.seed);
    await clickAll(page, c.clicks);
    assertState(await boardState(page), c.expect, "after");
    if (c.then) {
      await page.evaluate(() => (window.__toasts = []));
      await clickAll(page, c.then.clicks);
      assertState(await boardState(page), c.then.expect, "then");
    }
  });
}

test("board toasts last 1000 ms and REPEAT's 2000 ms", async () => {
  await seedBoard(page, { chip: 500, previousBet: { 12: 10 } });
  await clickAll(page, ["jodi-1", "jodi-1", "REPEAT"]);
  assert.deepEqual(
    (await boardState(page)).toasts,
    [["Max Limit 1000", null], ["Repeated", 2000]],
  );
});

test("CLEAR empties the board and puts the server's balance back", async () => {
  await seedBoard(page, { chip: 10, jodi: { 3: 500 }, andar: { 0: 30 }, play: 530, balance: 9470 });
  await clickAll(page, ["CLEAR"]);
  const cleared = await boardState(page);
  assert.equal(cleared.play, "0");
  assert.equal(cleared.jodi[3], "0");
  assert.equal(cleared.jodiShown[3], false);
  assert.equal(cleared.andar[0], "");
  assert.deepEqual(cleared.andarFloat[0], ["0", "0"]);
  await page.waitForFunction(() => $("#user_balance").text() === "10000", null, { polling: 50 });
});

test("board sounds follow the sound preference; switched off, nothing plays", async () => {
  await seedBoard(page, { chip: 10 });
  await clickAll(page, ["jodi-1", "side-all-2", "!jodi-1", "andar-3", "!andar-3", "DOUBLE"]);
  assert.deepEqual((await boardState(page)).sounds, [
    "./sounds/chipsound.mp3",
    "./sounds/cardsound.mp3",
    "./sounds/buttonSound.mp3",
    "./sounds/chipsound.mp3",
    "./sounds/chipsound.mp3",
    "./sounds/buttonSound.mp3",
  ]);
  await page.evaluate(() => localStorage.setItem("sound", "false"));
  await seedBoard(page, { chip: 10 });
  await clickAll(page, ["jodi-1", "side-all-2", "REPEAT"]);
  assert.deepEqual((await boardState(page)).sounds, []);
  await page.evaluate(() => localStorage.setItem("sound", "true"));
});

test("a chip click selects only that chip", async () => {
  await page.click('.coin[data-value="100"]');
  const chips = await page.evaluate(() => ({
    active: $(".coin.active").map((_, e) => e.dataset.value).get(),
    value: selectedCoinValue,
  }));
  assert.deepEqual(chips, { active: ["100"], value: 100 });
});
