// The report panel's texts, crosses and sheet, the same on every game page:
// each page description spreads them into its own tables.
import { pageEval, waitFor } from "./page-states.mjs";

// Opens the panel on one of its tabs, as its tab click does, and waits until
// the tab's server calls have answered: an answer redraws the tab's rows, and
// a row measured across a redraw is gone before it is painted back.
const openTab = (section) => async (page) => {
  await pageEval(page, (section) => {
    if (!window.__panelCallsPending) {
      window.__panelCallsPending = { count: 0 };
      const call = window.panelCall;
      window.panelCall = (...args) => {
        window.__panelCallsPending.count++;
        return call(...args).finally(() => window.__panelCallsPending.count--);
      };
    }
    $(".reportPage").show();
    showReportTab(section);
  }, section);
  await waitFor(page, () => window.__panelCallsPending.count === 0);
};
const closePanel = (page) => pageEval(page, () => $(".reportPage").hide());
const onTab = (section, row) => ({ show: openTab(section), hide: closePanel, ...row });

// The Result tab's rows, which differ by game: the Andar Bahar digits, or a
// card page's face letter and the draw's time.
export const andarBaharResultTexts = [onTab("result", { name: "result number", selector: ".result-item .number", fixedByPart: "green 2.4vw digits on #C2DCD9" })];
export const cardResultTexts = [
  onTab("result", { name: "result face", selector: ".result-item .result-face-text" }),
  onTab("result", { name: "result time", selector: ".result-item .res_time" }),
];

export const reportPanelTexts = [
  onTab("game-history", { name: "report tab title", selector: '.tab[data-section="report"] .tab-text', box: '.tab[data-section="report"]' }),
  onTab("game-history", { name: "report open tab title", selector: '.tab[data-section="game-history"] .tab-text', box: '.tab[data-section="game-history"]' }),
  onTab("game-history", { name: "history table head", selector: ".game-history-table th:nth-child(2)", fixedByPart: "white on #34ebdb" }),
  onTab("game-history", { name: "All Claim", selector: "#allClaimButton .history-button-text", box: "#allClaimButton" }),
  onTab("report", { name: "report preset button", selector: ".report-button .overlay-text", box: ".report-button" }),
  onTab("report", { name: "Print Report", selector: "#print_report .overlay-text", box: "#print_report" }),
  onTab("report", { name: "report Show", selector: ".report-data .show-data-text", box: ".report-data .show-data" }),
  onTab("logdata", { name: "log table head", selector: ".logdata-data .game-table th" }),
  {
    name: "report message",
    selector: ".ReportClaimMessage",
    show: (page) => pageEval(page, () => {
      $(".reportPage").show();
      $(".ReportClaimMessage").text(winText(90));
      $(".ReportClaimModal").show();
    }),
    hide: (page) => pageEval(page, () => $(".ReportClaimModal, .reportPage").hide()),
    fixedByPart: "white text on #038d01",
  },
  {
    name: "bid details head",
    selector: ".bid-details-table th",
    show: (page) => pageEval(page, () => {
      $(".reportPage").show();
      $("#bidDetailsModal, #bidModalClose").show();
    }),
    hide: (page) => pageEval(page, () => $("#bidDetailsModal, #bidModalClose, .reportPage").hide()),
  },
];

export const reportPanelCrosses = [
  {
    name: "report message box",
    open: (page) => pageEval(page, () => {
      $(".reportPage").show();
      $(".ReportClaimMessage").text(winText(90));
      $(".ReportClaimModal").show();
    }),
    cross: ".ReportClaimModalCross",
    box: ".ReportClaimModal",
    close: (page) => pageEval(page, () => $(".ReportClaimModal").hide()),
    after: closePanel,
  },
  {
    name: "report bid details",
    open: (page) => pageEval(page, () => {
      $(".reportPage").show();
      $("#bidDetailsModal, #bidModalClose").show();
    }),
    cross: "#bidModalClose",
    box: "#bidDetailsModal",
    close: (page) => pageEval(page, () => $("#bidDetailsModal, #bidModalClose").hide()),
    after: closePanel,
  },
  { name: "report panel", open: (page) => pageEval(page, () => $(".reportPage").show()), cross: ".report-close-btn img", box: ".reportPage", close: closePanel },
];

const openBidDetails = (page) => pageEval(page, () => {
  $(".reportPage").show();
  $("#bidDetailsModal, #bidModalClose").show();
});
const closeBidDetails = (page) => pageEval(page, () => $("#bidDetailsModal, #bidModalClose, .reportPage").hide());

// Heading rows nothing may lie over (the bid details' close cross stands
// over that box's top right corner).
export const reportPanelHeadings = [
  { name: "bid details", cells: ".bid-details-table th", show: openBidDetails, hide: closeBidDetails },
  { name: "history table", cells: ".game-history-table th", show: openTab("game-history"), hide: closePanel },
  { name: "report day table", cells: ".report-table th", show: openTab("report"), hide: closePanel },
];

// Texts whose words must stay whole: the report's range breaks only between its dates.
export const reportPanelUnbroken = [
  { name: "report date range", selector: "#reportSum .total-report-cell.date", pattern: "\\d+-\\d+-\\d+", show: openTab("report"), hide: closePanel },
];

// A card page's history with one drawn ticket, and its Result tab: both show
// the multiplier pictures.
const historyWithResult = async (page) => {
  await openTab("game-history")(page);
  await pageEval(page, () =>
    $("#gameHistoryTable").append(
      historyRow({
        game_no: "MXR9XYILC",
        ticket_date_time: "2026-12-17 10:00:00",
        game_id: 160051,
        end_time: "2026-12-17 10:01:30",
        play_balance: 10,
        won_balance: 0,
        claim_status: "",
        status: "",
        result: JSON.stringify({ res_1: "K", res_2: "heart", res_3: "20x" }),
        bid_placed: {},
      }),
    ),
  );
  await page.evaluate(() => Promise.all([...document.querySelectorAll("#gameHistoryTable img")].map((img) => img.decode().catch(() => {}))));
};
export const cardReportPictures = [
  { name: "history multiplier", selector: "#gameHistoryTable .result-picture", show: historyWithResult, hide: closePanel },
  { name: "result multiplier", selector: ".result-item .result-picture", show: openTab("result"), hide: closePanel },
];

export const reportPanelSheet = { name: "report", show: openTab("game-history"), hide: closePanel };
