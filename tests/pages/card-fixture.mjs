// The two Lucky Card pages, opened from the packed store against the demo
// game server (see andar-fixture.mjs), and the values each edition must show.
import { after, before } from "node:test";
import { DEFAULT_STORAGE, eventually, openAndarPage, startEnvironment } from "./andar-fixture.mjs";

const row = (text) => text.split(" ");

// One row per edition: what the page must do, written out here rather than
// read from the page's own table.
export const CARD_EDITIONS = [
  {
    name: "12 cards",
    page: "/game/game.html",
    family: "lucky_card",
    stripPath: "/counter/fetch_game_history",
    headerLabel: "Lucky Card Time",
    keys: row("JH JS JD JC QH QS QD QC KH KS KD KC"),
    faces: row("J Q K"),
    columnCells: 3,
    bidEvent: "bid_placed",
    gameType: "lucky_card_timer",
    gameName: "LUCKY 12 CARDS",
    receiptName: "lucky_card",
    lastRoundKey: "last_round_game_id_lucky_card",
    // Sectors each ring turns from rest for a face or suit.
    faceSteps: { K: 0, J: 1, Q: 2 },
    suitSteps: { spead: 0, dimond: 1, club: 2, heart: 3 },
    stepDegrees: 30,
    faceBase: 3600,
    suitBase: 4800,
    facePictures: { K: "K.png", J: "J.png", Q: "Q.png" },
  },
  {
    name: "16 cards",
    page: "/SixteenCard/sixteen_card.html",
    family: "lucky_card_timer_16",
    stripPath: "/lucky_card_timer_16/fetch_game_history",
    headerLabel: "16 Card",
    keys: row("AH AS AD AC JH JS JD JC QH QS QD QC KH KS KD KC"),
    faces: row("A J Q K"),
    columnCells: 4,
    bidEvent: "bid_placed_lct_16",
    gameType: "lucky_card_16",
    gameName: "LUCKY 16 CARDS",
    receiptName: "sixteen_card",
    lastRoundKey: "last_round_game_id_sixteen_card",
    faceSteps: { A: 0, J: 1, Q: 2, K: 3 },
    suitSteps: { club: 0, heart: 1, spead: 2, dimond: 3 },
    stepDegrees: 22.5,
    faceBase: 3600,
    suitBase: 3600,
    facePictures: { A: "Aaaaa.png", J: "J.png", Q: "Q.png", K: "K.png" },
  },
];

// demo2 is granted the two card games only.
export const CARD_STORAGE = { ...DEFAULT_STORAGE, user_id: "18", user_name: "demo2", balance: "5000" };

// Opens an edition's page with the server's running game frozen at `remain`
// seconds and the page's clock paused, and waits until the page knows the
// game and has drawn the strip; then, unless `keepLoader`, lets the 5 s
// loader pass (five ticks of the round loop) and records toasts and sounds.
export async function openCardPage(env, edition, { storage = CARD_STORAGE, remain = 100, result, keepLoader = false } = {}) {
  await env.control("POST", "clock", { family: edition.family, remain_time: remain, frozen: true, result });
  const page = await openAndarPage(env.browser, env, { storage, fakeClock: true, path: edition.page });
  await eventually(
    page,
    (remain) => TIMER === remain && CURRENT_GAME_ID !== "" && $(".history_div .his_timer").first().text() !== "12.00",
    remain,
  );
  if (!keepLoader) {
    await page.clock.runFor(5000);
    await eventually(page, () => $("#wrapper").is(":visible") && !$("#loader_wrapper").is(":visible"));
  }
  await spyOnCardPage(page);
  return page;
}

// One environment for a test file with both editions' pages open in it for
// all its tests, by edition name.
export function useEditionPages() {
  const suite = { env: {}, pages: new Map() };
  before(async () => {
    Object.assign(suite.env, await startEnvironment());
    for (const edition of CARD_EDITIONS) suite.pages.set(edition.name, await openCardPage(suite.env, edition));
  });
  after(() => suite.env.stop());
  return suite;
}

export async function spyOnCardPage(page) {
  await page.evaluate(() => {
    window.__toasts = [];
    window.__sounds = [];
    const showToast = window.messageShow;
    window.messageShow = (message, duration) => {
      window.__toasts.push(String(message));
      showToast(message, duration);
    };
    // Below the page's own sound check: what it lets through is recorded,
    // not played.
    window.playPageSound = (url) => window.__sounds.push(url);
  });
}

// Stakes by key; line counters by "col-N" / "row-N".
export async function seedCardBoard(page, stakes = {}) {
  await page.evaluate((stakes) => {
    reset_bids();
    for (const [name, value] of Object.entries(stakes)) {
      const [, kind, n] = name.match(/^(col|row)-(\d+)$/) ?? [];
      const selector = kind ? `.bidable_all_${kind}[data-${kind}="${n}"]` : `.bidable_btn[data-key="${name}"]`;
      $(selector).attr("data-bid_val", String(value)).trigger("change");
    }
    $("#dialog_box_lbl").text("");
    window.__toasts = [];
    window.__sounds = [];
  }, stakes);
}

export async function cardBoard(page) {
  return page.evaluate(() => ({
    stakes: get_current_bids(),
    counters: Object.fromEntries(
      $(".bidable_all_col, .bidable_all_row")
        .toArray()
        .map((e) => [e.dataset.col ? "col-" + e.dataset.col : "row-" + e.dataset.row, e.dataset.bid_val]),
    ),
    play: $("#play_amt_lbl").text(),
    label: $("#dialog_box_lbl").text(),
    win: $("#win_amt_lbl").text(),
    toasts: window.__toasts,
    sounds: window.__sounds,
  }));
}

// A board element, for clicks at its middle (its picture, or the stake over
// it): "JH", "col-2", "row-3".
export function boardTarget(name) {
  const [, kind, n] = name.match(/^(col|row)-(\d+)$/) ?? [];
  return kind ? `.bidable_all_${kind}[data-${kind}="${n}"]` : `.bidable_btn[data-key="${name}"]`;
}
