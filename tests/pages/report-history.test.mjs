// The history's actions on every game page: claim, All Claim, cancel,
// reprint and the bid details, with the receipts decoded from the recorded
// print calls.
import assert from "node:assert/strict";
import { test } from "node:test";
import { bridgeCalls, bridgeFlushed, channelEvents, decodeGameData, DEFAULT_STORAGE, eventually, failPrints, requestsFlushed, waitForValue } from "./andar-fixture.mjs";
import { stakeAndPrint, waitForStart } from "./andar-page-helpers.mjs";
import {
  abTicket,
  CLOCKS,
  envelope,
  messageBox,
  openPanel,
  openReportPage,
  posted,
  requestsOf,
  REPORT_PAGES,
  scriptAnswer,
  reportSuite,
  stampMoment,
} from "./report-fixture.mjs";

const env = reportSuite();
let page;

// The receipts' time texts come from one script shared by the pages, so
// each page runs under one of the clock settings in turn.
const clockOf = (row) => CLOCKS[REPORT_PAGES.indexOf(row) % CLOCKS.length];

// Opens the page with the given history rows drawn and the panel open, its
// clock standing at the moment of the clock setting's receipt stamps.
async function openWithHistory(row, tickets, storage = DEFAULT_STORAGE) {
  const clock = clockOf(row);
  await scriptAnswer(env, `/${row.family}/get_game_history`, { envelope: envelope(tickets), times: 2 });
  page = await openReportPage(env, row, { storage, clockAt: stampMoment(clock), timezoneId: clock.timezoneId });
  await page.clock.setSystemTime(stampMoment(clock));
  await openPanel(page, row);
  await eventually(page, (n) => $("#gameHistoryTable tr").length === n, tickets.length);
  await requestsFlushed(page, env.server.url);
  await env.control("DELETE", "requests");
  return page;
}

const prints = async () =>
  (await bridgeCalls(page, "invoke", "print_recipt")).map(({ args }) => ({ ...args, ...decodeGameData(args.gameData) }));

const iconText = (selector) => page.evaluate((s) => $(s).first().text(), selector);

const ROW_CLAIM = { won_balance: "180", claim_status: "" };
const CLAIMS = [
  {
    name: "a win with printClaim on",
    answer: { envelope: envelope([{ won_balance: 250 }], "Ticket claimed") },
    message: "Congratulation you won : 250 !",
    mark: "\u2714\uFE0F",
    printed: true,
    synced: true,
  },
  {
    name: "a win whose receipt fails to print",
    answer: { envelope: envelope([{ won_balance: 250 }], "Ticket claimed") },
    printFails: "Child process exited with non-zero code: 3",
    message: "Congratulation you won : 250 !",
    mark: "\u2714\uFE0F",
    printed: true,
    synced: true,
  },
  {
    name: "a win with printClaim off",
    storage: { printClaim: "false" },
    answer: { envelope: envelope([{ won_balance: "250" }], "Ticket claimed") },
    message: "Congratulation you won : 250 !",
    printed: false,
    synced: true,
  },
  {
    name: "a ticket that won 0",
    answer: { envelope: envelope([{ won_balance: 0 }], "Ticket claimed") },
    message: "Better Luck Next Time !",
    mark: "\u2714\uFE0F",
    printed: false,
    synced: false,
  },
  {
    name: "a refusal whose message holds markup",
    answer: { envelope: envelope([], '<b onclick="x()">Ticket already claimed</b>') },
    message: '<b onclick="x()">Ticket already claimed</b>',
    mark: "\u274C",
    printed: false,
    synced: false,
  },
  { name: "a status outside the success range", answer: { status: 500, envelope: envelope([]) }, message: null, noInternet: true, mark: "\u274C", printed: false, synced: false, reloads: false },
];

for (const row of REPORT_PAGES) {
  for (const claim of CLAIMS) {
    test(`${row.name}: claim icon, ${claim.name}`, async () => {
      await openWithHistory(row, [abTicket(ROW_CLAIM)], { ...DEFAULT_STORAGE, ...claim.storage });
      await scriptAnswer(env, `/${row.family}/claim_ticket`, claim.answer);
      if (claim.printFails) failPrints(page, claim.printFails);
      await page.click(".icon-claim");
      if (claim.noInternet) await eventually(page, () => $(".noInternetModal").css("display") === "flex");
      else await eventually(page, (message) => $(".ReportClaimMessage").text() === message, claim.message);
      await requestsFlushed(page, env.server.url);
      await bridgeFlushed(page);
      // A failed print's box follows the print's answer.
      const boxes = claim.printFails
        ? await waitForValue(() => bridgeCalls(page, "confirm"), (calls) => calls.length === 1)
        : await bridgeCalls(page, "confirm");
      const dialogs = boxes.map((d) => [d.message, d.options.kind]);
      assert.deepEqual(dialogs, claim.printFails ? [["Print receipt error: " + claim.printFails, "warning"]] : []);
      assert.deepEqual(await posted(env, `/${row.family}/claim_ticket`), [{ tiket_id: "AB1001", game_id: "250031" }]);
      assert.equal(await messageBox(page), claim.message);
      assert.equal(await page.evaluate(() => $(".noInternetModal").css("display") === "flex"), Boolean(claim.noInternet));
      assert.equal((await posted(env, "/counter/fetch_balance")).length > 0, claim.synced);
      assert.equal((await posted(env, `/${row.family}/get_game_history`)).length, claim.reloads === false ? 0 : 1);
      if (claim.mark) assert.equal(await iconText(".icon-claim"), claim.mark);
      const printed = await prints();
      assert.equal(printed.length, claim.printed ? 1 : 0);
      if (!claim.printed) return;
      const [receipt] = printed;
      assert.equal(receipt.gameName, row.gameName);
      assert.equal(receipt.functionType, "claim");
      assert.equal(receipt.quoted, true);
      assert.deepEqual(Object.keys(receipt.record), [
        "terminal_name", "ticket_id", "game_id", "draw_time", "play_point", "claim_point", "claim_time",
      ]);
      // Texts from the row as it was drawn, whatever the answer won.
      assert.deepEqual(receipt.record, {
        terminal_name: "demo1",
        ticket_id: "AB1001",
        game_id: "250031",
        draw_time: "2026-12-14T19:08:09.000Z",
        play_point: "40",
        claim_point: "180",
        claim_time: clockOf(row).stamps.claim_time,
      });
    });
  }

  test(`${row.name}: All Claim shows the win or the server's message and reloads the history`, async () => {
    await openWithHistory(row, [abTicket()]);
    await scriptAnswer(env, `/${row.family}/claim_all_tickets`, { envelope: envelope([{ won_balance: "90" }], "Tickets claimed") });
    await page.click("#allClaimButton");
    await eventually(page, () => $(".ReportClaimModal").css("display") !== "none");
    assert.equal(await messageBox(page), "Congratulation you won: 90 !");
    await requestsFlushed(page, env.server.url);
    assert.deepEqual(await posted(env, `/${row.family}/claim_all_tickets`), [{ user_name: "demo1" }]);
    assert.equal((await posted(env, "/counter/fetch_balance")).length, 1);
    assert.equal((await posted(env, `/${row.family}/get_game_history`)).length, 1);
    await env.control("DELETE", "requests");
    await scriptAnswer(env, `/${row.family}/claim_all_tickets`, { envelope: envelope([{ won_balance: 0 }], "Nothing to claim") });
    await page.click("#allClaimButton");
    await eventually(page, () => $(".ReportClaimMessage").text() === "Nothing to claim");
    // The history reload is the answer's last step; a balance sync would have gone before it.
    await env.server.waitForRequests(`/${row.family}/get_game_history`);
    assert.equal((await posted(env, "/counter/fetch_balance")).length, 0);
    assert.deepEqual(await prints(), []);
  });

  test(`${row.name}: a cancel accepted prints its receipt, marks the icon and syncs, a failed print is said; a refusal shows the message only`, async () => {
    await openWithHistory(row, [abTicket({ status: "" })]);
    await scriptAnswer(env, `/${row.family}/cancele_bet`, { envelope: envelope([{ ticket_id: "AB1001", refund: 40 }], "Ticket cancelled") });
    failPrints(page, "Error executing child process: No such file or directory (os error 2)");
    await page.click(".icon-cancel");
    await eventually(page, () => $(".ReportClaimMessage").text() === "Ticket cancelled");
    const [dialog] = await waitForValue(() => bridgeCalls(page, "confirm"), (calls) => calls.length === 1);
    assert.deepEqual([dialog.message, dialog.options.kind], ["Print receipt error: Error executing child process: No such file or directory (os error 2)", "warning"]);
    await requestsFlushed(page, env.server.url);
    const [request] = await requestsOf(env, `/${row.family}/cancele_bet`);
    assert.match(request.content_type, /^application\/json/);
    assert.equal(request.body, '{"tiket_id":"AB1001","game_id":"250031"}');
    assert.equal(await iconText(".icon-cancel"), "\u274C");
    assert.equal((await posted(env, "/counter/fetch_balance")).length, 1);
    assert.equal((await posted(env, `/${row.family}/get_game_history`)).length, 0, "a cancel does not reload the history");
    const [receipt] = await prints();
    assert.equal(receipt.functionType, "cancel");
    assert.equal(receipt.gameName, row.gameName);
    assert.equal(receipt.quoted, true);
    assert.deepEqual(Object.entries(receipt.record), [
      ["terminal_name", "demo1"],
      ["ticket_id", "AB1001"],
      ["game_id", "250031"],
      ["draw_time", "2026-12-14T19:08:09.000Z"],
      ["play_point", "40"],
      ["cancel_time", clockOf(row).stamps.cancel_time],
    ]);

    await env.control("DELETE", "requests");
    await page.click(".ReportClaimModalCross");
    await page.evaluate(() => $(".icon-cancel").text("\u2714\uFE0F"));
    await scriptAnswer(env, `/${row.family}/cancele_bet`, { envelope: envelope([], "Game already closed") });
    await page.click(".icon-cancel");
    await eventually(page, () => $(".ReportClaimMessage").text() === "Game already closed");
    await requestsFlushed(page, env.server.url);
    await bridgeFlushed(page);
    assert.equal(await iconText(".icon-cancel"), "\u2714\uFE0F");
    assert.equal((await posted(env, "/counter/fetch_balance")).length, 0);
    assert.equal((await prints()).length, 1);
  });
}

// Reprints: the stakes above 0 in the order of bid_placed with the
// whole-number keys first, as a JavaScript object lists them.
const REPRINTS = [
  {
    name: "an Andar Bahar ticket with jodi 05, jodi 50 and Bahar 9",
    bids: '{"05":5,"50":10,"B_9":"20","A_1":0}',
    table: [["50", "10"], ["05", "5"], ["B-9", "20"]],
  },
  { name: "a card ticket", bids: '{"KS":"0","JH":"30","QD":10,"AC":"5"}', table: [["JH", "30"], ["QD", "10"], ["AC", "5"]] },
];

for (const reprint of REPRINTS) {
  test(`reprint of ${reprint.name}`, async () => {
    const row = REPORT_PAGES[0];
    const ticket = abTicket({ game_no: 5001, play_balance: 35 });
    const history = envelope([ticket]);
    // bid_placed goes over the wire in the order written here.
    const body = JSON.stringify(history).replace('{"98":2,"00":0}', reprint.bids);
    await env.control("POST", "script", { path: `/${row.family}/get_game_history`, body, content_type: "application/json", times: 2 });
    page = await openReportPage(env, row);
    await openPanel(page, row);
    await eventually(page, () => $("#gameHistoryTable tr").length === 1);
    await page.click(".icon-print");
    const [receipt] = await waitForValue(prints, (calls) => calls.length > 0);
    assert.equal(receipt.functionType, "reprint");
    assert.equal(receipt.quoted, true);
    assert.equal(
      receipt.json,
      JSON.stringify({
        terminal_name: "demo1",
        game_id: 250031,
        ticket_id: 5001,
        ticket_time: "07:10 PM",
        draw_time: "07:08 PM",
        total_point: 35,
        table_data: reprint.table,
      }),
    );
  });
}

test("reprint: British English clock times, printTicket off, no matching row, and a rejected print", async () => {
  const row = REPORT_PAGES[0];
  await scriptAnswer(env, `/${row.family}/get_game_history`, { envelope: envelope([abTicket()]), times: 3 });
  page = await openReportPage(env, row, { locale: "en-GB" });
  await openPanel(page, row);
  await eventually(page, () => $("#gameHistoryTable tr").length === 1);
  failPrints(page, "Child process exited with non-zero code: 2");
  await page.click(".icon-print");
  await waitForValue(() => bridgeCalls(page, "confirm"), (calls) => calls.length > 0);
  const [receipt] = await prints();
  assert.deepEqual([receipt.record.ticket_time, receipt.record.draw_time], ["19:10", "19:08"]);
  const [dialog] = await bridgeCalls(page, "confirm");
  assert.equal(dialog.message, "Print receipt error: Child process exited with non-zero code: 2");
  assert.equal(dialog.options.kind, "warning");

  await page.evaluate(() => {
    localStorage.setItem("printTicket", "false");
    $(".icon-print").first().attr("ticket_id", "AB1001").trigger("click");
    localStorage.setItem("printTicket", "true");
    $(".icon-print").first().attr("ticket_id", "NO-SUCH").trigger("click");
  });
  await bridgeFlushed(page);
  assert.equal((await prints()).length, 1);
});

test("bid details list the stakes above 0, numbered keys first by number, and stay open across tabs until closed", async () => {
  const row = REPORT_PAGES[0];
  const bids = { B_1: 10, A_3: "5", "99": 1, "05": 20, "10": "0", "07": 3, A_0: 2 };
  await openWithHistory(row, [abTicket({ game_no: 77, bid_placed: bids })]);
  assert.deepEqual(await page.evaluate(() => $("#showBidModal tr").toArray().map((tr) => tr.textContent)), ["132Double"]);
  await page.click(".icon-menu");
  const shown = await page.evaluate(() => ({
    rows: $("#showBidModal tr").toArray().map((tr) => $(tr).children().toArray().map((td) => td.textContent)),
    open: [$("#bidDetailsModal").css("display"), $("#bidModalClose").css("display")],
  }));
  assert.deepEqual(shown.rows, [
    ["05", "20", "N"],
    ["07", "3", "N"],
    ["99", "1", "N"],
    ["A_0", "2", "N"],
    ["A_3", "5", "N"],
    ["B_1", "10", "N"],
  ]);
  assert.deepEqual(shown.open, ["block", "block"]);
  await page.click('.tabs .tab[data-section="report"]');
  await page.click('.tabs .tab[data-section="game-history"]');
  assert.equal(await page.evaluate(() => $("#bidDetailsModal").css("display")), "block");
  await page.click("#bidModalClose");
  assert.deepEqual(await page.evaluate(() => [$("#bidDetailsModal").css("display"), $("#bidModalClose").css("display")]), ["none", "none"]);
});

test("a ticket that won nothing, claimed from the history against the demo server: Better Luck Next Time !, the tick, no receipt, no balance sync", async () => {
  const row = REPORT_PAGES[0];
  page = await openReportPage(env, row);
  await waitForStart(page);
  // Jodi box 45 only; the draw ends on 12, so the ticket won nothing.
  await stakeAndPrint(page, { jodi: { 45: 10 }, play: 10, balance: 9990 });
  await waitForValue(() => channelEvents(env.control, "bidd_success", "out"), (events) => events.length === 1);
  await env.control("POST", "clock", { family: "andarbahar", remain_time: 0, result: { andar: 1, bahar: 2, x_val: "2x" } });
  await env.control("POST", "clock", { family: "andarbahar", remain_time: 100, frozen: true });
  await openPanel(page, row);
  await eventually(page, () => $("#gameHistoryTable tr:first td").eq(7).text() === "12");
  await env.control("DELETE", "requests");
  await page.evaluate(() => $("#gameHistoryTable tr").addClass("drawn-before-claim"));

  await page.click(".icon-claim");
  await eventually(page, () => $(".ReportClaimModal").css("display") !== "none");
  assert.equal(await messageBox(page), "Better Luck Next Time !");
  assert.equal(await iconText(".icon-claim"), "\u2714\uFE0F");
  // The reload after the claim follows the balance sync and the print, had
  // there been either, and draws the ticket as the server now holds it.
  await eventually(page, () => $("#gameHistoryTable tr").length === 1 && !$("#gameHistoryTable tr").hasClass("drawn-before-claim"));
  assert.equal(await iconText(".icon-claim"), "\u2714\uFE0F");
  assert.equal((await posted(env, `/${row.family}/get_game_history`)).length, 1);
  assert.deepEqual(await posted(env, "/counter/fetch_balance"), []);
  assert.deepEqual((await prints()).map((p) => p.functionType), ["bet_details"]);
  assert.deepEqual(await bridgeCalls(page, "confirm"), []);
});
