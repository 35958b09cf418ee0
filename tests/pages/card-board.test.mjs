// The card board of both Lucky Card pages: key order, stakes by click, line
// buttons, limits, balance checks with their top-up label, Double up, Repeat
// and the stake's chip picture. One table, each case run on both editions.
import assert from "node:assert/strict";
import { test } from "node:test";
import { boardTarget, CARD_EDITIONS, cardBoard, seedCardBoard, useEditionPages } from "./card-fixture.mjs";

const { env, pages } = useEditionPages();

async function click(page, name, button = "left") {
  await page.click(boardTarget(name), { button });
}

test("the board lists the edition's cells in board order, with its header label", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      const shown = await page.evaluate(() => ({
        markup: $(".bidable_btn").toArray().map((e) => e.dataset.key),
        bids: Object.keys(get_current_bids()),
        columnCells: $(".bidable_btn.tc-1").length,
        rowButtons: $(".bidable_all_row").length,
        label: $("#timer_btn").text(),
        title: document.title,
      }));
      assert.deepEqual(shown.markup, edition.keys);
      assert.deepEqual(shown.bids, edition.keys);
      assert.equal(shown.columnCells, edition.columnCells);
      assert.equal(shown.rowButtons, edition.faces.length);
      assert.equal(shown.label, edition.headerLabel);
      assert.equal(shown.title, "Game");
    });
  }
});

// first: the edition's first cell (JH or AH); its row is row 2, its column 1.
const CASES = [
  {
    name: "a right click takes the chip off only when the stake holds it",
    chip: 10,
    seed: (k) => ({ [k.first]: 5, [k.second]: 15 }),
    clicks: (k) => [[k.first, "right"], [k.second, "right"]],
    expect: (k) => ({ stakes: { [k.first]: "5", [k.second]: "5" }, label: "" }),
  },
  {
    name: "a stake that would pass 10000 is ignored without a message",
    chip: 10,
    seed: (k) => ({ [k.first]: 9995 }),
    clicks: (k) => [[k.first]],
    balance: "100000",
    expect: (k) => ({ stakes: { [k.first]: "9995" }, label: "" }),
  },
  {
    name: "a row button gives the chip to every cell but one at 10000",
    chip: 5,
    seed: (k) => ({ [k.first]: 10000 }),
    clicks: () => [["row-2"]],
    balance: "100000",
    expect: (k) => ({
      stakes: Object.fromEntries(k.row2.map((key) => [key, key === k.first ? "10000" : "5"])),
      counters: { "row-2": "5" },
    }),
  },
  {
    name: "a column button checks the chip times its cells against the balance",
    chip: 100,
    balance: "350",
    clicks: () => [["col-1"]],
    expect: (k, edition) =>
      edition.columnCells * 100 <= 350
        ? { stakes: Object.fromEntries(k.column1.map((key) => [key, "100"])), counters: { "col-1": "100" }, label: "" }
        : { stakes: Object.fromEntries(k.column1.map((key) => [key, "0"])), counters: { "col-1": "0" }, label: "Topup please!" },
  },
  {
    name: "a row button of four cells is refused on a balance of 350",
    chip: 100,
    balance: "350",
    clicks: () => [["row-2"]],
    expect: (k) => ({ stakes: { [k.first]: "0" }, counters: { "row-2": "0" }, label: "Topup please!" }),
  },
  {
    name: "Double up checks twice the value, not the increase",
    seed: (k) => ({ [k.first]: 100 }),
    balance: "250",
    buttons: [".double_up_btn"],
    expect: (k) => ({ stakes: { [k.first]: "100" }, label: "Topup please!", play: "100" }),
  },
  {
    name: "Double up doubles cells and line counters within the balance",
    seed: (k) => ({ [k.first]: 50, "col-1": 50 }),
    balance: "1000",
    buttons: [".double_up_btn"],
    expect: (k) => ({ stakes: { [k.first]: "100" }, counters: { "col-1": "100" }, play: "100", label: "" }),
  },
  {
    name: "Clear empties cells and counters",
    seed: (k) => ({ [k.first]: 50, "row-2": 50 }),
    buttons: [".clear_bid_btn"],
    expect: (k) => ({ stakes: { [k.first]: "0" }, counters: { "row-2": "0" }, play: "0" }),
  },
  {
    name: "no stored balance refuses every addition but not removals",
    chip: 5,
    seed: (k) => ({ [k.second]: 10 }),
    balance: null,
    clicks: (k) => [[k.second, "right"], [k.first]],
    expect: (k) => ({ stakes: { [k.first]: "0", [k.second]: "5" }, label: "Topup please!" }),
  },
];

test("stakes, line buttons and limits", async (t) => {
  for (const c of CASES) {
    for (const edition of CARD_EDITIONS) {
      await t.test(`${c.name} (${edition.name})`, async () => {
        const page = pages.get(edition.name);
        const k = {
          first: edition.keys[0],
          second: edition.keys[1],
          row2: edition.keys.slice(0, 4),
          column1: edition.keys.filter((_, i) => i % 4 === 0),
        };
        await page.evaluate((balance) => {
          if (balance === null) localStorage.removeItem("balance");
          else localStorage.setItem("balance", balance);
          enable_bidding();
        }, c.balance === undefined ? "10000" : c.balance);
        await page.evaluate((chip) => update_new_bid(chip), c.chip ?? 5);
        await seedCardBoard(page, c.seed ? c.seed(k) : {});
        for (const [name, button] of c.clicks ? c.clicks(k) : []) await click(page, name, button);
        for (const selector of c.buttons ?? []) await page.click(selector + " .mask");
        const board = await cardBoard(page);
        const expected = c.expect(k, edition);
        for (const [key, stake] of Object.entries(expected.stakes ?? {})) assert.equal(board.stakes[key], stake, key);
        for (const [key, value] of Object.entries(expected.counters ?? {})) assert.equal(board.counters[key], value, key);
        if (expected.label !== undefined) assert.equal(board.label, expected.label);
        if (expected.play !== undefined) assert.equal(board.play, expected.play);
        const sum = Object.values(board.stakes).reduce((s, v) => s + Number(v), 0);
        assert.equal(await page.evaluate(() => $("#play_amt_lbl").attr("data-secret")), String(sum));
      });
    }
  }
});

test("Repeat is checked against the last bid's total and brings back stakes and counters", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      const first = edition.keys[0];
      await page.evaluate(() => localStorage.setItem("balance", "10000"));
      await seedCardBoard(page, { [first]: 50, "col-1": 10, [edition.keys[4]]: 10 });
      await page.evaluate(() => place_bid());
      assert.equal((await cardBoard(page)).play, "60", "the Play box shows the sent total");
      await page.evaluate(() => localStorage.setItem("balance", "50"));
      await page.click(".repeat_btn .mask");
      let board = await cardBoard(page);
      assert.equal(board.stakes[first], "0");
      assert.equal(board.label, "Topup please!");
      await page.evaluate(() => localStorage.setItem("balance", "60"));
      await page.click(".repeat_btn .mask");
      board = await cardBoard(page);
      assert.equal(board.stakes[first], "50");
      assert.equal(board.stakes[edition.keys[4]], "10");
      assert.equal(board.counters["col-1"], "10");
      assert.equal(board.play, "60");
    });
  }
});

test("a stake is drawn on the chip of its size with the text size of its length", async (t) => {
  const SIZES = [
    [5, "chips5w.png", "2.6vh"],
    [95, "chips50w.png", "2.6vh"],
    [100, "chips100w.png", "1.8vh"],
    [500, "chips500w.png", "1.8vh"],
    [10000, "chips500w.png", "1.3vh"],
  ];
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      const first = edition.keys[0];
      for (const [stake, picture, size] of SIZES) {
        await seedCardBoard(page, { [first]: stake });
        const drawn = await page.evaluate((key) => {
          const overlay = $(`.bidable_btn[data-key="${key}"] .bet_click_btn`);
          return {
            hidden: overlay.hasClass("hide"),
            text: overlay.find(".bid_btn_value").text(),
            picture: overlay.find("img").attr("src"),
            size: overlay.find(".bid_btn_value")[0].style.fontSize,
          };
        }, first);
        assert.deepEqual(drawn, { hidden: false, text: String(stake), picture: "./assets/" + picture, size }, `stake ${stake}`);
      }
      await seedCardBoard(page, {});
      assert.equal(await page.evaluate((key) => $(`.bidable_btn[data-key="${key}"] .bet_click_btn`).hasClass("hide"), first), true);
    });
  }
});

test("the top-up label goes 3000 ms after the first of several refusals; a closed board only clears labels", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      const first = edition.keys[0];
      await page.evaluate(() => {
        localStorage.setItem("balance", "0");
        update_new_bid(5);
      });
      await seedCardBoard(page, {});
      for (let i = 0; i < 3; i++) {
        await click(page, first);
        assert.equal((await cardBoard(page)).label, "Topup please!");
        await page.clock.runFor(1000);
      }
      assert.equal((await cardBoard(page)).label, "");

      await page.evaluate(() => {
        localStorage.setItem("balance", "10000");
        disable_bidding();
        $("#dialog_box_lbl").text("No more play");
        $("#win_amt_lbl").text("150");
      });
      await click(page, first);
      const board = await cardBoard(page);
      assert.deepEqual([board.stakes[first], board.label, board.win], ["0", "", "0"]);
      await page.evaluate(() => enable_bidding());
    });
  }
});

test("left clicks play the card, chip and button sounds while sound is on; right clicks play nothing", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      await page.evaluate(() => localStorage.setItem("sound", "true"));
      await seedCardBoard(page, {});
      await click(page, "row-2");
      await page.click(".chip >> nth=1");
      await page.click(".clear_bid_btn .mask");
      await click(page, edition.keys[0], "right");
      assert.deepEqual((await cardBoard(page)).sounds, [
        "./assets/audio/cardsound.mp3",
        "./assets/audio/cardsound.mp3",
        "./assets/audio/chipsound.mp3",
        "./assets/audio/buttonSound.mp3",
      ]);
      await page.evaluate(() => localStorage.setItem("sound", "false"));
      await seedCardBoard(page, {});
      await click(page, edition.keys[0]);
      assert.deepEqual((await cardBoard(page)).sounds, []);
      await page.evaluate(() => localStorage.setItem("sound", "true"));
    });
  }
});
