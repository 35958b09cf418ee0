// The result wheel, the history strip and the win check of both Lucky Card
// pages: spin angles and pictures for every face, suit and multiplier, the
// strip's pictures and times, results the wheel cannot show, and the label
// sequences of the win check.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { beforeEach, test } from "node:test";
import { eventually } from "./andar-fixture.mjs";
import { CARD_EDITIONS, useEditionPages } from "./card-fixture.mjs";

const { env, pages } = useEditionPages();
beforeEach(async () => {
  await env.control("DELETE", "script");
  for (const page of pages.values()) await page.evaluate(() => (console.__errors = []));
});

// Sets the wheel to each result in turn and reads the angles and pictures.
async function setWheel(page, results) {
  return page.evaluate((results) => {
    const url = (selector) => {
      const image = document.querySelector(selector).style.backgroundImage;
      return image === "none" ? "none" : image.replace(/^url\("?[^"]*?\/?(circle|game)\//, "$1/").replace(/"?\)$/, "");
    };
    const drawnTurn = (selector) => {
      const [a, b] = getComputedStyle(document.querySelector(selector)).transform.match(/-?[\d.e+-]+/g).map(Number);
      return ((Math.atan2(b, a) * 180) / Math.PI + 360) % 360;
    };
    return results.map((result) => {
      setInitial(result);
      return {
        face: final_position1,
        suit: final_position2,
        big: url("#big-img"),
        small: url("#small-img"),
        multiplier: url("#n-value"),
        faceTransform: $("#roulette-wheel1")[0].style.transform,
        suitTransform: $("#roulette-wheel2")[0].style.transform,
        // The turn the web view draws, in degrees clockwise within one turn.
        faceDrawn: drawnTurn("#roulette-wheel1"),
        suitDrawn: drawnTurn("#roulette-wheel2"),
      };
    });
  }, results);
}

// The sector under the frame, read off the drawn ring orders: the face ring
// turns clockwise by its angle, the suit ring counter-clockwise.
const ORDERS = JSON.parse(readFileSync(new URL("../../art/wheel-orders.json", import.meta.url), "utf8"));
function underFrame(edition, face, suit) {
  const order = ORDERS[edition.name === "12 cards" ? "card12" : "card16"];
  const n = order.faces.length;
  const faceSteps = face / order.sector_degrees;
  const suitSteps = suit / order.sector_degrees;
  assert.ok(Number.isInteger(faceSteps) && Number.isInteger(suitSteps), `whole sectors: ${face}, ${suit}`);
  return [order.faces[(n - (faceSteps % n)) % n], order.suits[suitSteps % n]];
}

test("every face and suit of an edition, from every last one, stops under the frame", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      const faces = Object.keys(edition.faceSteps);
      const suits = Object.keys(edition.suitSteps);
      const results = [];
      // Every pair after every pair, twice over, as after 2000 draws: the
      // angles grow for the page's life and must stay exact.
      for (let round = 0; round < 2; round++) {
        for (const res_1 of faces) for (const res_2 of suits) results.push({ res_1, res_2, res_3: "2x" });
      }
      await page.evaluate(
        ([faceBase, suitBase]) => {
          final_position1 = 2000 * faceBase;
          final_position2 = 2000 * suitBase;
          currentBig = 0;
          currentSmall = 0;
        },
        [edition.faceBase, edition.suitBase],
      );
      const shown = await setWheel(page, results);
      shown.forEach((s, i) => {
        const { res_1, res_2 } = results[i];
        assert.deepEqual(underFrame(edition, s.face, s.suit), [res_1, res_2], `draw ${i + 1}`);
        assert.match(s.faceTransform, /^translate\(-50%, -50%\) rotate\([\d.e+]+deg\)$/);
        assert.match(s.suitTransform, /^translate\(-50%, -50%\) rotate\(-[\d.e+]+deg\)$/);
        const turn = (angle) => ((angle % 360) + 360) % 360;
        assert.ok(Math.abs(s.faceDrawn - turn(s.face)) < 0.01 || Math.abs(s.faceDrawn - turn(s.face)) > 359.99, `face drawn ${s.faceDrawn}`);
        assert.ok(Math.abs(s.suitDrawn - turn(-s.suit)) < 0.01 || Math.abs(s.suitDrawn - turn(-s.suit)) > 359.99, `suit drawn ${s.suitDrawn}`);
        assert.equal(s.big, "circle/center/" + edition.facePictures[res_1]);
        assert.equal(s.small, "circle/center/" + res_2 + ".png");
      });
    });
  }
});

test("the documented spin sequences turn the rings by the documented angles", async () => {
  const SEQUENCES = [
    ["12 cards", [["K", "spead", 3600, 4800], ["Q", "heart", 3660, 4890], ["J", "dimond", 3570, 4740], ["J", "dimond", 3600, 4800]]],
    ["16 cards", [["A", "club", 3600, 3600], ["K", "dimond", 3667.5, 3667.5], ["A", "club", 3532.5, 3532.5]]],
  ];
  for (const [name, steps] of SEQUENCES) {
    const page = pages.get(name);
    // From the rest position: K/spead (12) and A/club (16) are index 0.
    await page.evaluate(() => {
      final_position1 = 0;
      final_position2 = 0;
      currentBig = 0;
      currentSmall = 0;
    });
    let previous = [0, 0];
    const shown = await setWheel(page, steps.map(([res_1, res_2]) => ({ res_1, res_2, res_3: "1x" })));
    shown.forEach((s, i) => {
      assert.deepEqual([s.face - previous[0], s.suit - previous[1]], [steps[i][2], steps[i][3]], `${name} step ${i + 1}`);
      previous = [s.face, s.suit];
    });
  }
});

test("the result panel shows the multiplier pictures 1x to 20x and nothing for other texts", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      const face = Object.keys(edition.faceSteps)[0];
      const texts = [...Array.from({ length: 20 }, (_, i) => `${i + 1}x`), "21x", "x", "0x"];
      const shown = await setWheel(page, texts.map((res_3) => ({ res_1: face, res_2: "club", res_3 })));
      assert.deepEqual(
        shown.map((s) => s.multiplier),
        texts.map((text, i) => (i < 20 ? `game/assets/${text}.png` : "none")),
      );
    });
  }
});

test("a face or suit the wheel lacks leaves that ring where it stands; the next result turns it normally", async (t) => {
  const ODD = {
    "12 cards": [{ res_1: "A", res_2: "heart", res_3: "3x" }, { res_1: "q", res_2: "Heart", res_3: "3x" }],
    "16 cards": [{ res_1: "j", res_2: "<img src=x onerror=alert(1)>", res_3: "3x" }, { res_1: 7, res_2: null, res_3: 4 }],
  };
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      for (const odd of ODD[edition.name]) {
        const [before] = await setWheel(page, [{ res_1: "Q", res_2: "club", res_3: "1x" }]);
        const [after] = await setWheel(page, [odd]);
        const faceKnown = Object.hasOwn(edition.faceSteps, odd.res_1);
        const suitKnown = Object.hasOwn(edition.suitSteps, odd.res_2);
        assert.equal(after.face === before.face, !faceKnown, "face ring");
        assert.equal(after.suit === before.suit, !suitKnown, "suit ring");
        assert.ok(Number.isFinite(after.face) && Number.isFinite(after.suit));
        if (!faceKnown) assert.equal(after.big, "none");
        if (!suitKnown) assert.equal(after.small, "none");
        assert.equal(await page.evaluate(() => document.querySelectorAll(".final-result img, .final-result script").length), 0);
        const [next] = await setWheel(page, [{ res_1: "Q", res_2: "heart", res_3: "5x" }]);
        assert.deepEqual(underFrame(edition, next.face, next.suit), ["Q", "heart"]);
        assert.equal(next.multiplier, "game/assets/5x.png");
      }
      assert.deepEqual(page.errors, []);
    });
  }
});

test("a result answer without a result neither throws nor calls the round's end; the next spin runs", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      const path = "/" + edition.family + "/get_game_result";
      for (const envelope of [{ status: "success", message: "", extras: [] }, { status: "success", message: "", extras: [{ game_id: 1 }] }]) {
        await env.control("POST", "script", { path, envelope });
        const before = await page.evaluate(() => [final_position1, final_position2]);
        await page.evaluate(() => {
          window.__ended = 0;
          start_spin(CURRENT_GAME_ID, () => window.__ended++);
        });
        await eventually(page, () => $.active === 0);
        await page.clock.runFor(8000);
        assert.deepEqual(await page.evaluate(() => [final_position1, final_position2, window.__ended]), [...before, 0]);
      }
      await env.control("POST", "script", {
        path,
        envelope: { status: "success", message: "", extras: [{ game_id: 1, result: { res_1: "Q", res_2: "club", res_3: "9x" } }] },
      });
      await page.evaluate(() => {
        window.__ended = 0;
        start_spin(CURRENT_GAME_ID, () => window.__ended++);
      });
      await eventually(page, () => $.active === 0);
      await page.clock.runFor(6999);
      assert.equal(await page.evaluate(() => window.__ended), 0);
      await page.clock.runFor(1);
      assert.equal(await page.evaluate(() => window.__ended), 1, "the round ends 7 s after the answer");
      await page.clock.runFor(4000);
      assert.deepEqual(page.errors, []);
    });
  }
});

test("the strip draws each row with the edition's pictures and the time 101 s after the start", async (t) => {
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      const start = await page.evaluate(() => {
        const d = new Date();
        d.setHours(10, 58, 30, 0);
        const pad = (n) => String(n).padStart(2, "0");
        return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}T10:58:30`;
      });
      const faces = edition.faces;
      const rows = [
        { start_time: start, result: { res_1: faces[0].toLowerCase(), res_2: "spead", res_3: "12x" } },
        ...faces.map((f, i) => ({ start_time: start.replace("10:58:30", `09:0${i}:00`), result: { res_1: f, res_2: "dimond", res_3: "1x" } })),
        { start_time: start, result: { res_1: "Z", res_2: "<b>club</b>", res_3: "25x" } },
      ];
      await env.control("POST", "script", { path: edition.stripPath, envelope: { status: "success", message: "", extras: rows } });
      await page.evaluate(() => sync_gamej_history());
      await eventually(page, () => $.active === 0);
      const strip = await page.evaluate(() =>
        $(".history_div > div")
          .toArray()
          .map((col) => [col.className, ...$(col).find("img").toArray().map((img) => img.getAttribute("src")), $(col).find(".his_timer").text()]),
      );
      assert.deepEqual(strip, [
        ["col1", `./assets/${faces[0]}.png`, "./assets/spead.png", "./assets/12x.png", "11:0"],
        ...faces.map((f, i) => [`col${i + 2}`, `./assets/${f}.png`, "./assets/dimond.png", "./assets/1x.png", `9:${i + 1}`]),
        [`col${faces.length + 2}`, null, null, null, "11:0"],
      ]);
      assert.equal(await page.evaluate(() => document.querySelectorAll(".history_div b").length), 0);
    });
  }
});

test("the win check shows its label sequence", async (t) => {
  const CASES = [
    [null, [[0, "place your chips!", false, "0"]]],
    [0, [[0, "Try Again!", false, "0"], [1999, "Try Again!", false, "0"], [2000, "Place your chips!", false, "0"]]],
    [
      150,
      [
        [0, "150", true, "150"],
        [2000, "YOU WON!", false, "150"],
        [3000, "150", true, "150"],
        [4000, "YOU WON!", false, "150"],
        [5000, "place your chips!", false, "150"],
      ],
    ],
  ];
  for (const edition of CARD_EDITIONS) {
    await t.test(edition.name, async () => {
      const page = pages.get(edition.name);
      for (const [win, steps] of CASES) {
        await env.control("POST", "script", {
          path: "/" + edition.family + "/validate_result",
          envelope: { status: "success", message: "", extras: [{ game_id: 1, win }] },
        });
        await page.evaluate(() => {
          $("#win_amt_lbl").text("0");
          window.__sounds = [];
          check_result(CURRENT_GAME_ID);
        });
        await eventually(page, () => $.active === 0);
        let at = 0;
        for (const [time, label, large, box] of steps) {
          await page.clock.runFor(time - at);
          at = time;
          const shown = await page.evaluate(() => [$("#dialog_box_lbl").text(), $("#dialog_box_lbl").hasClass("win_amount_show"), $("#win_amt_lbl").text()]);
          assert.deepEqual(shown, [label, large, box], `win ${win} at ${time} ms`);
        }
        const sounds = await page.evaluate(() => window.__sounds);
        assert.deepEqual(sounds, win === 150 ? ["./assets/audio/winSound.mp3"] : []);
        assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("dialog_box_lbl")).textTransform), "uppercase");
      }
    });
  }
});
