// The Result and Log Data tabs on every game page.
import assert from "node:assert/strict";
import { test } from "node:test";
import { eventually, waitForValue } from "./andar-fixture.mjs";
import {
  abTicket,
  CARD_PAGES,
  envelope,
  openPanel,
  openReportPage,
  posted,
  REPORT_PAGES,
  reportSuite,
  scriptAnswer,
} from "./report-fixture.mjs";

const env = reportSuite();
let page;

const items = () =>
  page.evaluate(() =>
    $("#resultHistory .result-item")
      .toArray()
      .map((item) => ({
        parts: $(item).children().toArray().map((part) => [part.className, part.textContent]),
        pictures: $(item).find("img").toArray().map((img) => img.getAttribute("src")),
      })),
  );

test("Andar Bahar results: digits and multiplier, 1x as N, N/A without result; an empty day clears the list", async () => {
  const row = REPORT_PAGES[0];
  page = await openReportPage(env, row, { clockAt: Date.UTC(2026, 11, 14, 12) });
  await openPanel(page, row);
  assert.equal((await items()).length, 1, "the sample item shows until the first answer");
  const draws = [
    { end_time: "2026-12-14T11:36:04.000Z", result: { andar: 4, bahar: 0, x_val: "2x" } },
    { end_time: "2026-12-14T11:38:34.000Z", result: { andar: 0, bahar: 7, x_val: "1x" } },
    { end_time: "2026-12-14T11:41:04.000Z", result: {} },
    { end_time: "2026-12-14T11:43:34.000Z", result: { andar: "<i>9</i>", bahar: 1, x_val: "3x" } },
  ];
  await scriptAnswer(env, `/${row.family}/get_all_results`, { envelope: envelope(draws) });
  await page.click('.tabs .tab[data-section="result"]');
  await eventually(page, () => $("#resultHistory .result-item").length === 4);
  assert.deepEqual(
    (await items()).map((i) => i.parts),
    [
      [["res_time", "11:36 AM"], ["number", "40"], ["card", "2x"]],
      [["res_time", "11:38 AM"], ["number", "07"], ["card", "N"]],
      [["res_time", "11:41 AM"], ["number", "N/A"], ["card", "N/A"]],
      [["res_time", "11:43 AM"], ["number", "<i>9</i>1"], ["card", "3x"]],
    ],
  );
  assert.deepEqual(await posted(env, `/${row.family}/get_all_results`), [{ day: "2026-12-14" }]);

  await scriptAnswer(env, `/${row.family}/get_all_results`, { envelope: envelope([]) });
  await page.selectOption("#resultMonth", "2");
  await page.selectOption("#resultDay", "3");
  await page.click(".result-data .show-data");
  await eventually(page, () => $("#resultHistory .result-item").length === 0);
  const sent = await posted(env, `/${row.family}/get_all_results`);
  assert.deepEqual(sent.at(-1), { day: "2026-02-03" });
});

for (const row of REPORT_PAGES) {
  test(`${row.name}: the point log's cells, fallbacks and colours`, async () => {
    page = await openReportPage(env, row);
    await openPanel(page, row);
    const log = [
      { ticket_id: "T1", game: "andar-bahar", start_point: 100, point_p: 0, point_m: 10, end_point: 90, date_time: "2025-03-21T11:36:04.000Z", event: "bet" },
      { ticket_id: null, game: "lucky-card-16", start_point: "90", point_p: "0", point_m: "", end_point: 90, date_time: "2025-03-21T12:00:00.5Z", event: "claim" },
      { game: "", date_time: "2025-03-21T12:01:02.000Z" },
    ];
    await scriptAnswer(env, `/${row.family}/get_log_data`, { envelope: envelope(log) });
    await page.click('.tabs .tab[data-section="logdata"]');
    await eventually(page, () => $("#logDataTable tr").length === 3);
    const rows = await page.evaluate(() =>
      $("#logDataTable tr")
        .toArray()
        .map((tr) => ({
          colour: getComputedStyle(tr).backgroundColor,
          cells: $(tr).children().toArray().map((td) => [td.className, td.textContent]),
        })),
    );
    assert.deepEqual(rows[0], {
      colour: "rgb(197, 35, 39)",
      cells: [
        ["game-barcode", "T1"],
        ["game-name", "Andar Bahar"],
        ["start-point", "100"],
        ["point-plus", "0.00"],
        ["point-minus", "10"],
        ["end-point", "90"],
        ["game-time", "11:36:04"],
        ["game-type", "bet"],
      ],
    });
    assert.deepEqual(rows[1].cells.map(([, text]) => text), ["N/A", "Lucky Card 16", "90", "0", "0.00", "90", "12:00:00", "claim"]);
    assert.equal(rows[1].colour, "rgb(94, 167, 88)");
    assert.deepEqual(rows[2].cells.map(([, text]) => text), ["N/A", "N/A", "0.00", "0.00", "0.00", "0.00", "12:01:02", "N/A"]);
    assert.equal(rows[2].colour, "rgb(94, 167, 88)");
    assert.deepEqual(await posted(env, `/${row.family}/get_log_data`), [{ user_name: "demo1" }]);

    // A time without "T" stops the drawing at its row; a status outside the
    // success range keeps the table and opens the no-internet notice.
    await scriptAnswer(env, `/${row.family}/get_log_data`, { envelope: envelope([log[0], { ...log[1], date_time: "12:00" }, log[2]]) });
    await page.click('.tabs .tab[data-section="logdata"]');
    await waitForValue(() => posted(env, `/${row.family}/get_log_data`), (sent) => sent.length === 2);
    await eventually(page, () => $("#logDataTable tr").length === 1);
    await scriptAnswer(env, `/${row.family}/get_log_data`, { status: 500, envelope: envelope([]) });
    await page.click('.tabs .tab[data-section="logdata"]');
    await eventually(page, () => $(".noInternetModal").css("display") === "flex");
    assert.equal(await page.evaluate(() => $("#logDataTable tr").length), 1);
  });
}

// Card pages: the face as text with the suit picture, the multiplier
// picture, from the page's own folder; a text outside the maps shows as text.
for (const row of CARD_PAGES) {
  test(`${row.name}: results and history show the face with suit and multiplier pictures from the page's folder`, async () => {
    const drawn = [
      { end_time: "2026-12-14T11:36:04.000Z", result: { res_1: "A", res_2: "heart", res_3: "3x" } },
      { end_time: "2026-12-14T11:37:44.000Z", result: { res_1: "K", res_2: "spead", res_3: "1x" } },
      { end_time: "2026-12-14T11:39:24.000Z", result: { res_1: "Q", res_2: "star", res_3: "<b>9x</b>" } },
      { end_time: "2026-12-14T11:41:04.000Z" },
    ];
    const ticket = abTicket({ result: JSON.stringify(drawn[0].result) });
    await scriptAnswer(env, `/${row.family}/get_game_history`, { envelope: envelope([ticket, abTicket({ result: "" })]) });
    page = await openReportPage(env, row);
    await eventually(page, () => $("#gameHistoryTable tr").length === 2);
    const history = await page.evaluate(() =>
      $("#gameHistoryTable tr")
        .toArray()
        .map((tr) => {
          const [result, multiply] = $(tr).children().toArray().slice(7, 9);
          return [result.textContent, $(result).find("img").attr("src"), multiply.textContent, $(multiply).find(".icon-multiply img").attr("src")];
        }),
    );
    assert.deepEqual(history, [
      ["A", "./assets/heart.png", "", "./assets/3x.png"],
      ["", undefined, "", undefined],
    ]);

    await openPanel(page, row);
    await scriptAnswer(env, `/${row.family}/get_all_results`, { envelope: envelope(drawn) });
    await page.click('.tabs .tab[data-section="result"]');
    await eventually(page, () => $("#resultHistory .result-item").length === 4);
    const shown = await items();
    assert.deepEqual(
      shown.map((i) => [i.parts.map(([, text]) => text), i.pictures]),
      [
        [["11:36 AM", "A", ""], ["./assets/heart.png", "./assets/3x.png"]],
        [["11:37 AM", "K", ""], ["./assets/spead.png", "./assets/1x.png"]],
        [["11:39 AM", "Qstar", "<b>9x</b>"], []],
        [["11:41 AM", "", ""], []],
      ],
    );
    // Every mapped picture exists in the page's folder and decodes.
    const loaded = await page.evaluate(() =>
      Promise.all(
        $("#resultHistory img, #gameHistoryTable img")
          .toArray()
          .map((img) => img.decode().then(() => [new URL(img.src).pathname, img.naturalWidth > 0], () => [img.src, false])),
      ),
    );
    assert.ok(loaded.length > 0);
    for (const [src, ok] of loaded) {
      assert.ok(ok, `${src} loads`);
      assert.ok(src.startsWith(row.pictureFolder), src);
    }
  });
}
