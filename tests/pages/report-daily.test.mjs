// The daily report on every game page: presets on a paused clock, the
// custom range with its date selects, the totals, and Print Report.
import assert from "node:assert/strict";
import { test } from "node:test";
import { bridgeCalls, decodeGameData, DEFAULT_STORAGE, eventually, failPrints, settle, waitForValue } from "./andar-fixture.mjs";
import { envelope, openPanel, openReportPage, posted, REPORT_PAGES, scriptAnswer, reportSuite } from "./report-fixture.mjs";

const env = reportSuite();
let page;

const REPORT_PATH = "/andarbahar/get_game_report";
const noon = (y, m, d) => Date.UTC(y, m - 1, d, 12);

// The body of the count-th report request, once it has arrived.
async function lastReportRequest(count) {
  const sent = await waitForValue(() => posted(env, REPORT_PATH), (bodies) => bodies.length >= count, 3000);
  assert.equal(sent.length, count);
  return sent.at(-1);
}

// Each preset on a day that crosses a week, month or year boundary or
// lands on a leap day; [start, end] as sent.
const PRESETS = [
  { at: [2026, 12, 13], id: "this_week", range: ["2026-12-13", "2026-12-13"], why: "This Week on a Sunday" },
  { at: [2026, 12, 13], id: "last_week", range: ["2026-12-06", "2026-12-12"], why: "Last Week on a Sunday" },
  { at: [2027, 3, 1], id: "this_week", range: ["2027-02-28", "2027-03-01"], why: "This Week on Monday the 1st" },
  { at: [2027, 1, 2], id: "this_week", range: ["2026-12-27", "2027-01-02"], why: "This Week across the year end" },
  { at: [2027, 1, 2], id: "last_week", range: ["2026-12-20", "2026-12-26"], why: "Last Week before the year end" },
  { at: [2027, 1, 15], id: "last_month", range: ["2026-12-01", "2026-12-31"], why: "Last Month in January" },
  { at: [2027, 1, 15], id: "this_month", range: ["2027-01-01", "2027-01-15"], why: "This Month" },
  { at: [2028, 3, 1], id: "yester_day", range: ["2028-02-29", "2028-02-29"], why: "Yesterday on 1 March of a leap year" },
  { at: [2027, 3, 1], id: "yester_day", range: ["2027-02-28", "2027-02-28"], why: "Yesterday on 1 March" },
  { at: [2028, 3, 31], id: "last_month", range: ["2028-02-01", "2028-02-29"], why: "Last Month is a leap February" },
  { at: [2028, 2, 29], id: "to_day", range: ["2028-02-29", "2028-02-29"], why: "Today on the leap day" },
];

for (const row of REPORT_PAGES) {
  test(`${row.name}: the six presets count from the date of the click`, async () => {
    page = await openReportPage(env, row, { clockAt: noon(2026, 12, 10) });
    await openPanel(page, row);
    await page.click('.tabs .tab[data-section="report"]');
    let sent = 1;
    for (const [i, preset] of PRESETS.entries()) {
      const gameType = i % 2 ? "all" : "game_history";
      await page.clock.setSystemTime(noon(...preset.at));
      await page.selectOption(".game_type", gameType);
      await page.click(`.report-button[onclick="onCustomizeDateButtonClick('${preset.id}')"]`);
      const body = await lastReportRequest(++sent);
      const [start_date, end_date] = preset.range;
      assert.deepEqual(body, { user_name: "demo1", start_date, end_date, game_type: gameType }, preset.why);
    }
    // The tab keeps asking for the day on which the page was loaded.
    await page.click('.tabs .tab[data-section="report"]');
    const tab = await lastReportRequest(++sent);
    assert.deepEqual([tab.start_date, tab.end_date], ["2026-12-10", "2026-12-10"]);
  });
}

test("date selects: years from 2020, month names, the day list of the chosen month, and Show sends the range as chosen", async () => {
  const row = REPORT_PAGES[0];
  page = await openReportPage(env, row, { clockAt: noon(2026, 12, 31) });
  await openPanel(page, row);
  await page.click('.tabs .tab[data-section="report"]');
  const selects = await page.evaluate(() => ({
    years: $(".from-year option").toArray().map((o) => o.value),
    year: $(".to-year").val(),
    months: $(".from-month option").toArray().map((o) => [o.value, o.textContent]),
    month: $("#resultMonth").val(),
    days: $(".from-date option").toArray().map((o) => o.value),
    day: $("#resultDay").val(),
  }));
  assert.deepEqual(selects.years, ["2020", "2021", "2022", "2023", "2024", "2025", "2026"]);
  assert.equal(selects.year, "2026");
  assert.deepEqual(selects.months[0], ["1", "JANUARY"]);
  assert.deepEqual(selects.months[11], ["12", "DECEMBER"]);
  assert.equal(selects.month, "12");
  assert.equal(selects.days.length, 32);
  assert.deepEqual([selects.days[0], selects.days[31]], ["", "31"]);
  assert.equal(selects.day, "31");

  const dayList = () => page.evaluate(() => [$(".from-date option").length - 1, $(".from-date").val()]);
  await page.selectOption(".from-month", "11");
  assert.deepEqual(await dayList(), [30, ""], "today's 31 is missing in November");
  await page.selectOption(".from-year", "2024");
  await page.selectOption(".from-month", "2");
  assert.deepEqual(await dayList(), [29, ""]);
  await page.selectOption(".from-month", "1");
  assert.deepEqual(await dayList(), [31, "31"]);

  // From after to, and an empty day: sent as chosen.
  await page.selectOption(".from-year", "2026");
  await page.selectOption(".from-month", "3");
  await page.selectOption(".from-date", "");
  await page.selectOption(".to-year", "2025");
  await page.selectOption(".to-month", "2");
  await page.selectOption(".to-date", "7");
  await page.selectOption(".game_type", "game_history_sixteen_card");
  await page.click(".report-data .show-data");
  const body = await lastReportRequest(2);
  assert.deepEqual(body, { user_name: "demo1", start_date: "2026-03-00", end_date: "2025-02-07", game_type: "game_history_sixteen_card" });
});

test("the day rows and the totals of a known report, an empty report, and a failed one", async () => {
  const row = REPORT_PAGES[0];
  page = await openReportPage(env, row, { clockAt: noon(2026, 12, 14) });
  await openPanel(page, row);
  const days = [
    { day: "2026-12-13", play_balance: 24, won_balance: 0, commission: 0.96 },
    { day: "2026-12-14", play_balance: "110", won_balance: "180", commission: "4.4" },
  ];
  await scriptAnswer(env, REPORT_PATH, { envelope: envelope(days) });
  await page.click('.tabs .tab[data-section="report"]');
  await eventually(page, () => $("#GameReportTable tr").length === 2);
  const drawn = () =>
    page.evaluate(() => ({
      rows: $("#GameReportTable tr").toArray().map((tr) => $(tr).children().toArray().map((td) => td.textContent)),
      total: $("#reportSum .total-report-row .total-report-cell").toArray().map((c) => c.textContent),
      dateCell: $("#reportSum .total-report-cell").first().hasClass("date"),
      details: reportDetails,
    }));
  assert.deepEqual(await drawn(), {
    rows: [
      ["2026-12-13", "24", "0", "0.96", "0", "23.04"],
      ["2026-12-14", "110", "180", "4.40", "0", "-74.40"],
    ],
    total: ["2026-12-14 - 2026-12-14", "134.00", "180.00", "5.36", "0.00", "-51.36"],
    dateCell: true,
    details: { sale: "134.00", claim: "180.00", commission: "5.36", bonus: "0.00", ntp: "-51.36", range: "2026-12-14 - 2026-12-14" },
  });

  await scriptAnswer(env, REPORT_PATH, { status: 503, envelope: envelope([]) });
  await page.click('.report-button[onclick="onCustomizeDateButtonClick(\'yester_day\')"]');
  await eventually(page, () => $(".noInternetModal").css("display") === "flex");
  assert.equal((await drawn()).details.sale, "134.00", "a failed report keeps the last one");
  await page.evaluate(() => $(".noInternetModal").hide());

  await scriptAnswer(env, REPORT_PATH, { envelope: envelope([]) });
  await page.click('.report-button[onclick="onCustomizeDateButtonClick(\'yester_day\')"]');
  await eventually(page, () => $("#GameReportTable tr").length === 0);
  assert.deepEqual((await drawn()).total, ["2026-12-13 - 2026-12-13", "0.00", "0.00", "0.00", "0.00", "0.00"]);
});

for (const row of REPORT_PAGES) {
  test(`${row.name}: Print Report prints nothing before a report and the last report after, whatever the preferences`, async () => {
    const storage = { ...DEFAULT_STORAGE, printTicket: "false", printClaim: "false", printCancel: "false" };
    page = await openReportPage(env, row, { storage, clockAt: noon(2026, 12, 14) });
    await openPanel(page, row);
    // The tab's own report fails, so no report has been drawn yet.
    await scriptAnswer(env, REPORT_PATH, { status: 500, envelope: envelope([]) });
    await page.click('.tabs .tab[data-section="report"]');
    await eventually(page, () => $(".noInternetModal").css("display") === "flex");
    await page.evaluate(() => $(".noInternetModal").hide());
    await page.click("#print_report");
    await settle(200);
    assert.deepEqual(await bridgeCalls(page, "invoke", "print_recipt"), []);

    await scriptAnswer(env, REPORT_PATH, { envelope: envelope([{ day: "2026-12-14", play_balance: 24, won_balance: 0, commission: 0.96 }]) });
    await page.selectOption(".game_type", "game_history_sixteen_card");
    await page.click('.report-button[onclick="onCustomizeDateButtonClick(\'to_day\')"]');
    await eventually(page, () => reportDetails !== null);
    failPrints(page, "Child process exited with non-zero code: 1");
    await page.clock.setSystemTime(Date.UTC(2026, 11, 14, 9, 4, 5));
    await page.click("#print_report");
    await page.click("#print_report");
    await settle(200);
    const calls = await bridgeCalls(page, "invoke", "print_recipt");
    assert.equal(calls.length, 2);
    const [{ args }] = calls;
    assert.equal(args.gameName, row.gameName);
    assert.equal(args.functionType, "report");
    const { quoted, record } = decodeGameData(args.gameData);
    assert.equal(quoted, true);
    const { report_time, ...totals } = record;
    assert.deepEqual(Object.entries(totals), [
      ["retailer_code", "demo1"],
      ["retailer_name", "demo1"],
      ["date_from", "2026-12-14"],
      ["date_to", "2026-12-14"],
      ["total_sale", "24.00"],
      ["total_claim", "0.00"],
      ["total_commission", "0.96"],
      ["total_bonus", "0.00"],
      ["total_ntp", "23.04"],
    ]);
    assert.equal(report_time, "2026-12-14 09:04:05");
    assert.deepEqual(await bridgeCalls(page, "confirm"), [], "a failed report print shows nothing");
  });
}
