// The report panel's overlay on every game page: what loads with the page,
// opening and closing, the tabs, the message box and the history table.
import assert from "node:assert/strict";
import { test } from "node:test";
import { eventually, requestsFlushed, waitForValue } from "./andar-fixture.mjs";
import {
  abTicket,
  envelope,
  messageBox,
  openPanel,
  openReportPage,
  posted,
  REPORT_PAGES,
  scriptAnswer,
  reportSuite,
} from "./report-fixture.mjs";

const env = reportSuite();
let page;

const VIEW_PATHS = ["get_game_history", "get_game_report", "get_all_results", "get_log_data"];

async function viewRequests(row) {
  const counts = {};
  for (const name of VIEW_PATHS) {
    const family = name === "get_game_report" ? "andarbahar" : row.family;
    counts[name] = await posted(env, `/${family}/${name}`);
  }
  return counts;
}

const shownState = () =>
  page.evaluate(() => ({
    sections: $(".reportPage .data-section")
      .toArray()
      .filter((e) => $(e).css("display") === "block")
      .map((e) => e.classList[0]),
    tinted: $(".tabs .tab")
      .toArray()
      .filter((t) => $(t).find(".headerText").css("filter") !== "none")
      .map((t) => t.dataset.section),
  }));

for (const row of REPORT_PAGES) {
  test(`${row.name}: the page load asks for the history once and for no other view`, async () => {
    page = await openReportPage(env, row);
    await requestsFlushed(page, env.server.url);
    const requests = await viewRequests(row);
    assert.deepEqual(requests.get_game_history, [{ user_name: "demo1" }]);
    assert.deepEqual([requests.get_game_report, requests.get_all_results, requests.get_log_data], [[], [], []]);
    assert.deepEqual(await shownState(), { sections: ["game-history-data"], tinted: ["game-history"] });
    assert.equal(await page.evaluate(() => $(".reportPage").css("display")), "none");
    const markup = await page.evaluate(() => ({
      tabs: $(".tabs .tab").toArray().map((t) => [t.dataset.section, t.textContent]),
      headers: $(".game-history-table th").toArray().map((t) => t.textContent),
      gameTypes: $(".game_type option").toArray().map((o) => [o.value, o.textContent, o.selected]),
      presets: $(".report-button").toArray().map((b) => [b.id || b.getAttribute("onclick"), b.textContent]),
    }));
    assert.deepEqual(markup.tabs, [
      ["game-history", "Game History"],
      ["report", "Report"],
      ["result", "Result"],
      ["logdata", "Log Data"],
    ]);
    assert.equal(markup.headers.length, 13);
    assert.deepEqual(markup.gameTypes, [
      ["all", "All", true],
      ["game_history_andar_bahar", "Andar Bahar", false],
      ["game_history", "Lucky Card", false],
      ["game_history_sixteen_card", "16 Card", false],
    ]);
    assert.deepEqual(markup.presets.at(-1), ["print_report", "Print Report"]);
    assert.equal(markup.presets[2][0], "onCustomizeDateButtonClick('this_week')");
  });

  test(`${row.name}: each tab loads its view, shows its section and tints its picture; a second click reloads it`, async () => {
    page = await openReportPage(env, row, { clockAt: Date.UTC(2026, 11, 14, 12) });
    await openPanel(page, row);
    const today = "2026-12-14";
    const cases = [
      ["report", `/andarbahar/get_game_report`, { user_name: "demo1", start_date: today, end_date: today, game_type: "all" }],
      ["result", `/${row.family}/get_all_results`, { day: today }],
      ["logdata", `/${row.family}/get_log_data`, { user_name: "demo1" }],
      ["game-history", `/${row.family}/get_game_history`, { user_name: "demo1" }],
    ];
    for (const [section, path, body] of cases) {
      const before = (await posted(env, path)).length;
      await page.click(`.tabs .tab[data-section="${section}"]`);
      await page.click(`.tabs .tab[data-section="${section}"]`);
      await waitForValue(() => posted(env, path), (sent) => sent.length >= before + 2);
      await requestsFlushed(page, env.server.url);
      const sent = await posted(env, path);
      assert.deepEqual(sent.slice(before), [body, body], section);
      assert.deepEqual(await shownState(), { sections: [`${section}-data`], tinted: [section] });
    }
  });

  test(`${row.name}: closing keeps the tab and the message box; opening again reloads the history`, async () => {
    page = await openReportPage(env, row);
    await openPanel(page, row);
    await page.click('.tabs .tab[data-section="result"]');
    await scriptAnswer(env, `/${row.family}/claim_all_tickets`, { envelope: envelope([], "No winning ticket to claim") });
    await page.evaluate(() => $("#allClaimButton").trigger("click"));
    await eventually(page, () => $(".ReportClaimModal").css("display") !== "none");
    await page.click(".report-close-btn");
    assert.equal(await page.evaluate(() => $(".reportPage").css("display")), "none");
    const before = (await posted(env, `/${row.family}/get_game_history`)).length;
    await openPanel(page, row);
    await waitForValue(() => posted(env, `/${row.family}/get_game_history`), (sent) => sent.length > before);
    assert.deepEqual((await shownState()).sections, ["result-data"]);
    assert.equal(await messageBox(page), "No winning ticket to claim");
    await page.click(".ReportClaimModalCross");
    assert.equal(await messageBox(page), null);
  });

  test(`${row.name}: the panel opens ${row.opensAfterHistory ? "once the history has answered" : "at once"}`, async () => {
    page = await openReportPage(env, row);
    // The load's own history request is answered before the held answer is set.
    await requestsFlushed(page, env.server.url);
    const before = (await posted(env, `/${row.family}/get_game_history`)).length;
    await scriptAnswer(env, `/${row.family}/get_game_history`, { envelope: envelope([abTicket()]), delay_ms: 1200 });
    await page.click(row.opener);
    // The click has run once its request is at the server; the answer is held.
    await waitForValue(() => posted(env, `/${row.family}/get_game_history`), (sent) => sent.length > before);
    const early = await page.evaluate(() => $(".reportPage").css("display"));
    assert.equal(early === "none", row.opensAfterHistory);
    await eventually(page, () => $(".reportPage").css("display") !== "none" && $("#gameHistoryTable tr").length === 1);
    // A failed request opens the panel too.
    await page.click(".report-close-btn");
    await scriptAnswer(env, `/${row.family}/get_game_history`, { drop: true });
    await page.click(row.opener);
    await eventually(page, () => $(".reportPage").css("display") !== "none");
  });
}

// What the history table shows of each ticket, on the Andar Bahar page.
test("Andar Bahar: history rows show times, points, result, multiplier and the icons with their attributes", async () => {
  const claimed = abTicket({ claim_status: "claimed", result: JSON.stringify({ andar: 0, bahar: 7, x_val: "1x" }) });
  const open = abTicket({
    game_no: '<img src=x onerror="window.__injected=1">',
    won_balance: 0,
    status: "",
    result: "",
    play_balance: "15",
  });
  await scriptAnswer(env, "/andarbahar/get_game_history", { envelope: envelope([claimed, open]) });
  page = await openReportPage(env, REPORT_PAGES[0]);
  await eventually(page, () => $("#gameHistoryTable tr").length === 2);
  const rows = await page.evaluate(() =>
    $("#gameHistoryTable tr")
      .toArray()
      .map((tr) => ({
        cells: $(tr).children("td").toArray().map((td) => td.textContent),
        claim: Object.fromEntries(Array.from($(tr).find(".icon-claim")[0].attributes, (a) => [a.name, a.value])),
        cancel: Object.fromEntries(Array.from($(tr).find(".icon-cancel")[0].attributes, (a) => [a.name, a.value])),
        print: Object.fromEntries(Array.from($(tr).find(".icon-print")[0].attributes, (a) => [a.name, a.value])),
        menu: $(tr).find(".icon-menu").attr("game_no"),
        multiply: $(tr).find(".icon-multiply").length,
        images: $(tr).find("img").length,
      })),
  );
  assert.deepEqual(rows[0].cells, [
    "AB1001", "07:08 PM", "250031", "07:10 PM", "40", "180", "180", "07", "N", "\u2714\uFE0F", "\u274C", "\uD83D\uDDA8\uFE0F", "\u2261",
  ]);
  assert.deepEqual(rows[0].claim, {
    class: "icon-claim",
    game_no: "AB1001",
    game_id: "250031",
    draw_time: "2026-12-14T19:08:09.000Z",
    play_point: "40",
    claim_point: "180",
  });
  assert.deepEqual(rows[0].cancel, {
    class: "icon-cancel",
    game_no: "AB1001",
    game_id: "250031",
    draw_time: "2026-12-14T19:08:09.000Z",
    play_point: "40",
  });
  assert.deepEqual(rows[0].print, { class: "icon-print", total_point: "40", ticket_id: "AB1001" });
  assert.equal(rows[0].multiply, 1);
  // The markup in the server's ticket id is text, in the cell and in the icons.
  assert.deepEqual(rows[1].cells.slice(0, 9), [open.game_no, "07:08 PM", "250031", "07:10 PM", "15", "0", "0", "N/A", "N/A"]);
  assert.deepEqual(rows[1].cells.slice(9, 11), ["\u274C", "\u2714\uFE0F"]);
  assert.equal(rows[1].menu, open.game_no);
  assert.equal(rows[1].images, 0);
  assert.equal(await page.evaluate(() => window.__injected), undefined);
});

test("Andar Bahar: an empty history answer keeps the table; a result text that is not JSON stops the drawing at its row", async () => {
  const first = abTicket();
  await scriptAnswer(env, "/andarbahar/get_game_history", { envelope: envelope([first]) });
  page = await openReportPage(env, REPORT_PAGES[0]);
  await eventually(page, () => $("#gameHistoryTable tr").length === 1);
  await scriptAnswer(env, "/andarbahar/get_game_history", { envelope: envelope([]) });
  // This page opens its panel once the history has answered.
  await openPanel(page, REPORT_PAGES[0]);
  assert.equal(await page.evaluate(() => $("#gameHistoryTable tr").length), 1);
  const broken = [abTicket({ game_no: "A1" }), abTicket({ game_no: "A2", result: "{not json" }), abTicket({ game_no: "A3" })];
  await scriptAnswer(env, "/andarbahar/get_game_history", { envelope: envelope(broken) });
  await page.click('.tabs .tab[data-section="game-history"]');
  await eventually(page, () => $("#gameHistoryTable tr td:first-child").text() === "A1");
  assert.equal(await page.evaluate(() => gameHistory.length), 3);
  // A status outside the success range opens the no-internet notice.
  await scriptAnswer(env, "/andarbahar/get_game_history", { status: 502, envelope: envelope([]) });
  await page.click('.tabs .tab[data-section="game-history"]');
  await eventually(page, () => $(".noInternetModal").css("display") === "flex");
});
