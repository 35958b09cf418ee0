// The daily report on every game page: presets on a paused clock, the
// custom range with its date selects, the totals, and Print Report.
import assert from "node:assert/strict";
import { test } from "node:test";
import { bridgeCalls, decodeGameData, DEFAULT_STORAGE, eventually, failPrints, waitForValue } from "./andar-fixture.mjs";
import {
  CLOCKS,
  envelope,
  messageBox,
  openPanel,
  openReportPage,
  posted,
  REPORT_PAGES,
  scriptAnswer,
  reportSuite,
  stampMoment,
} from "./report-fixture.mjs";

const env = reportSuite();
let page;

const REPORT_PATH = "/andarbahar/get_game_report";
const NOT_LOADED = "The report could not be loaded. Please try again.";
const [UTC_NOON] = CLOCKS;
const noon = (y, m, d) => UTC_NOON.at(y, m, d);
const presetButton = (id) => `.report-button[onclick="onCustomizeDateButtonClick('${id}')"]`;

// What the Report tab shows and holds: day rows, total row, reportDetails.
const drawnReport = () =>
  page.evaluate(() => ({
    rows: $("#GameReportTable tr").toArray().map((tr) => $(tr).children().toArray().map((td) => td.textContent)),
    total: $("#reportSum .total-report-row .total-report-cell").toArray().map((c) => c.textContent),
    dateCell: $("#reportSum .total-report-cell").first().hasClass("date"),
    details: reportDetails,
  }));

const closeMessageBox = () => page.evaluate(() => $(".ReportClaimModal, .noInternetModal").hide());

const reportPrints = async () =>
  (await bridgeCalls(page, "invoke", "print_recipt")).map(({ args }) => ({ ...args, ...decodeGameData(args.gameData) }));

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
  for (const clock of CLOCKS) {
    test(`${row.name}, ${clock.name}: the six presets count from the local date of the click`, async () => {
      page = await openReportPage(env, row, { clockAt: clock.at(2026, 12, 10), timezoneId: clock.timezoneId });
      await openPanel(page, row);
      await page.click('.tabs .tab[data-section="report"]');
      let sent = 1;
      for (const [i, preset] of PRESETS.entries()) {
        const gameType = i % 2 ? "all" : "game_history";
        await page.clock.setSystemTime(clock.at(...preset.at));
        await page.selectOption(".game_type", gameType);
        await page.click(presetButton(preset.id));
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
}

for (const clock of CLOCKS) {
  test(`${clock.name}: date selects from the local date; Show sends a range as chosen, draws the answered one, keeps it over a refusal and prints it`, async () => {
    const row = REPORT_PAGES[0];
    page = await openReportPage(env, row, { clockAt: clock.at(2026, 12, 31), timezoneId: clock.timezoneId });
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

    // A range of days in order, answered by the demo server (no sales).
    await page.selectOption(".from-year", "2026");
    await page.selectOption(".from-month", "12");
    await page.selectOption(".from-date", "1");
    await page.click(".report-data .show-data");
    assert.deepEqual(await lastReportRequest(2), { user_name: "demo1", start_date: "2026-12-01", end_date: "2026-12-31", game_type: "all" });
    await eventually(page, () => reportDetails?.range === "2026-12-01 - 2026-12-31");
    const answered = await drawnReport();
    assert.deepEqual(answered.total, ["2026-12-01 - 2026-12-31", "0.00", "0.00", "0.00", "0.00", "0.00"]);

    // From after to, and an empty day: sent as chosen; the demo server
    // refuses the day 00, which is said and leaves the answered report.
    await page.selectOption(".from-year", "2026");
    await page.selectOption(".from-month", "3");
    await page.selectOption(".from-date", "");
    await page.selectOption(".to-year", "2025");
    await page.selectOption(".to-month", "2");
    await page.selectOption(".to-date", "7");
    await page.selectOption(".game_type", "game_history_sixteen_card");
    await page.click(".report-data .show-data");
    const body = await lastReportRequest(3);
    assert.deepEqual(body, { user_name: "demo1", start_date: "2026-03-00", end_date: "2025-02-07", game_type: "game_history_sixteen_card" });
    await eventually(page, () => $(".ReportClaimModal").css("display") !== "none");
    assert.equal(await messageBox(page), "Invalid date");
    assert.deepEqual(await drawnReport(), answered);

    await page.clock.setSystemTime(stampMoment(clock));
    await page.click("#print_report");
    const [receipt] = await waitForValue(reportPrints, (calls) => calls.length === 1);
    const { date_from, date_to, total_sale, report_time } = receipt.record;
    assert.deepEqual({ date_from, date_to, total_sale, report_time }, {
      date_from: "2026-12-01",
      date_to: "2026-12-31",
      total_sale: "0.00",
      report_time: clock.stamps.report_time,
    });
  });
}

// Answers that are not a report: each leaves the drawn report (and what
// Print Report prints) as it was and says why.
const DAY = { day: "2026-12-13", play_balance: 24, won_balance: 0, commission: 0.96 };
const NOT_REPORTS = [
  { name: "a status outside the success range", answer: { status: 503, envelope: envelope([DAY], "", "success") }, noInternet: true },
  { name: "a refusal", answer: { envelope: envelope([], "Report not available") }, message: "Report not available" },
  { name: "a refusal that lists days", answer: { envelope: envelope([DAY], "Invalid date", "error") }, message: "Invalid date" },
  { name: "a refusal without a message", answer: { envelope: envelope([], " ") }, message: NOT_LOADED },
  { name: "a success without a list of days", answer: { envelope: { status: "success", message: "", extras: {} } }, message: NOT_LOADED },
  { name: "a day whose sale is not a number", answer: { envelope: envelope([{ ...DAY, play_balance: "ten" }]) }, message: NOT_LOADED },
  { name: "a day without its commission", answer: { envelope: envelope([{ ...DAY, commission: undefined }]) }, message: NOT_LOADED },
  { name: "an answer that is not JSON", answer: { body: "<html>busy</html>", content_type: "text/html" }, message: NOT_LOADED },
  // Chromium sends a request again on another connection when a kept-alive
  // one drops, as often as it holds such connections; left-overs are cleared.
  { name: "a dropped connection", answer: { drop: true, times: 8 }, message: NOT_LOADED },
];

test("the day rows and totals of a known report; every answer that is not a report keeps them; an empty report is drawn", async () => {
  const row = REPORT_PAGES[0];
  page = await openReportPage(env, row, { clockAt: noon(2026, 12, 14) });
  await openPanel(page, row);
  const days = [DAY, { day: "2026-12-14", play_balance: "110", won_balance: "180", commission: "4.4" }];
  await scriptAnswer(env, REPORT_PATH, { envelope: envelope(days) });
  await page.click('.tabs .tab[data-section="report"]');
  await eventually(page, () => $("#GameReportTable tr").length === 2);
  const known = await drawnReport();
  assert.deepEqual(known, {
    rows: [
      ["2026-12-13", "24", "0", "0.96", "0", "23.04"],
      ["2026-12-14", "110", "180", "4.40", "0", "-74.40"],
    ],
    total: ["2026-12-14 - 2026-12-14", "134.00", "180.00", "5.36", "0.00", "-51.36"],
    dateCell: true,
    details: { sale: "134.00", claim: "180.00", commission: "5.36", bonus: "0.00", ntp: "-51.36", range: "2026-12-14 - 2026-12-14" },
  });

  for (const notReport of NOT_REPORTS) {
    await scriptAnswer(env, REPORT_PATH, notReport.answer);
    await page.click(presetButton("last_week"));
    const answered = () => $(".ReportClaimModal").css("display") !== "none" || $(".noInternetModal").css("display") === "flex";
    await eventually(page, answered).catch((error) => assert.fail(`${notReport.name}: ${error.message}`));
    await env.control("DELETE", "script");
    assert.equal(await messageBox(page), notReport.message ?? null, notReport.name);
    assert.equal(await page.evaluate(() => $(".noInternetModal").css("display") === "flex"), Boolean(notReport.noInternet), notReport.name);
    assert.deepEqual(await drawnReport(), known, notReport.name);
    await closeMessageBox();
  }

  await scriptAnswer(env, REPORT_PATH, { envelope: envelope([], "", "success") });
  await page.click(presetButton("last_week"));
  await eventually(page, () => $("#GameReportTable tr").length === 0);
  assert.deepEqual((await drawnReport()).total, ["2026-12-06 - 2026-12-12", "0.00", "0.00", "0.00", "0.00", "0.00"]);
  assert.equal(await messageBox(page), null);
});

for (const row of REPORT_PAGES) {
  test(`${row.name}: Print Report prints only an answered report, over a range of days, whatever the preferences; a failed print is said`, async () => {
    const storage = { ...DEFAULT_STORAGE, printTicket: "false", printClaim: "false", printCancel: "false" };
    // A Wednesday: This Week runs from Sunday the 13th.
    page = await openReportPage(env, row, { storage, clockAt: noon(2026, 12, 16) });
    await openPanel(page, row);
    // The tab's own report is refused, so no report has been drawn yet.
    await scriptAnswer(env, REPORT_PATH, { envelope: envelope([], "Report not available") });
    await page.click('.tabs .tab[data-section="report"]');
    await eventually(page, () => $(".ReportClaimMessage").text() === "Report not available");
    await closeMessageBox();
    // Printed now, it would stand first among the calls below.
    await page.click("#print_report");

    await scriptAnswer(env, REPORT_PATH, { envelope: envelope([DAY]) });
    await page.selectOption(".game_type", "game_history_sixteen_card");
    await page.click(presetButton("this_week"));
    await eventually(page, () => reportDetails !== null);
    failPrints(page, "Child process exited with non-zero code: 1");
    await page.clock.setSystemTime(Date.UTC(2026, 11, 16, 9, 4, 5));
    await page.click("#print_report");
    await page.click("#print_report");
    const dialogs = await waitForValue(() => bridgeCalls(page, "confirm"), (calls) => calls.length === 2);
    const calls = await reportPrints();
    assert.equal(calls.length, 2);
    assert.deepEqual(calls.map((c) => c.record.date_from), ["2026-12-13", "2026-12-13"], "only the answered report is printed");
    const [{ gameName, functionType, quoted, record }] = calls;
    assert.deepEqual([gameName, functionType, quoted], [row.gameName, "report", true]);
    assert.deepEqual(Object.entries(record), [
      ["retailer_code", "demo1"],
      ["retailer_name", "demo1"],
      ["date_from", "2026-12-13"],
      ["date_to", "2026-12-16"],
      ["total_sale", "24.00"],
      ["total_claim", "0.00"],
      ["total_commission", "0.96"],
      ["total_bonus", "0.00"],
      ["total_ntp", "23.04"],
      ["report_time", "2026-12-16 09:04:05"],
    ]);
    for (const dialog of dialogs) {
      assert.deepEqual([dialog.message, dialog.options.kind], ["Print receipt error: Child process exited with non-zero code: 1", "warning"]);
    }
  });
}

// The tab's own request answered late, after a preset's: the late answer is
// of a request that is no longer the latest, so whatever it says, the
// preset's report stays drawn, and is what Print Report prints.
const LATE_ANSWERS = [
  { name: "a report", envelope: envelope([{ ...DAY, day: "2026-12-16", play_balance: 500 }]) },
  { name: "a refusal", envelope: envelope([], "Report not available") },
];

for (const late of LATE_ANSWERS) {
  test(`the tab's report answered after a preset's: its late answer, ${late.name}, is neither drawn nor printed`, async () => {
    const row = REPORT_PAGES[0];
    page = await openReportPage(env, row, { clockAt: noon(2026, 12, 16) });
    await openPanel(page, row);
    // Counts the report requests that have run to their end: the marker
    // after which a late answer would have been drawn.
    await page.evaluate(() => {
      const fetchReport = fetchGameReport;
      window.finishedReports = 0;
      fetchGameReport = (...args) => fetchReport(...args).finally(() => window.finishedReports++);
    });
    await env.control("POST", "script", [
      { path: REPORT_PATH, envelope: late.envelope, delay_ms: 1500 },
      { path: REPORT_PATH, envelope: envelope([DAY]) },
    ]);
    await page.click('.tabs .tab[data-section="report"]');
    await lastReportRequest(1);
    await page.click(presetButton("yester_day"));
    assert.deepEqual(await lastReportRequest(2), { user_name: "demo1", start_date: "2026-12-15", end_date: "2026-12-15", game_type: "all" });
    await eventually(page, () => window.finishedReports === 2);

    const drawn = await drawnReport();
    assert.deepEqual(drawn.rows, [["2026-12-13", "24", "0", "0.96", "0", "23.04"]]);
    assert.deepEqual(drawn.details?.range, "2026-12-15 - 2026-12-15");
    assert.equal(await messageBox(page), null);
    await page.click("#print_report");
    const [receipt] = await waitForValue(reportPrints, (calls) => calls.length === 1);
    assert.deepEqual([receipt.record.date_from, receipt.record.total_sale], ["2026-12-15", "24.00"]);
  });
}
