// The report panel: page variables, opening and closing, the four tabs and
// the message box. Staged last in each game page's Report.js, after the
// views it calls.

// The page's load date; the Report and Result tabs keep asking for it on
// a page left open past midnight.
var today = formatDate(new Date());
var gameHistory;
var reportDetails = null;

const ACTIVE_TAB_FILTER = "brightness(0) saturate(100%) invert(20%) sepia(80%) hue-rotate(10deg)";

const TAB_LOADERS = {
  "game-history": () => fetchGameHistory(),
  report: () => fetchGameReport(localStorage.getItem("user_name"), today, today, $(".game_type").val()),
  result: () => fetchResult(today),
  logdata: () => fetchLogData(),
};

function tintReportTab($tab) {
  $(".tabs .tab .headerText").css("filter", "");
  $tab.find(".headerText").css("filter", ACTIVE_TAB_FILTER);
}

function showReportTab(section) {
  TAB_LOADERS[section]?.();
  tintReportTab($(`.tabs .tab[data-section="${section}"]`));
  $(".reportPage .data-section").hide();
  $(`.reportPage .${section}-data`).css("display", "block");
}

// The panel's message box: claim outcomes and why a report was not drawn.
function showReportMessage(text) {
  $(".ReportClaimMessage").text(text);
  $(".ReportClaimModal").show();
}

// The Andar Bahar page opens once the history has been drawn (or has
// failed); the card pages open at once and redraw when it arrives.
function bindReportOpener() {
  const opener = PAGE_PROFILE.reportOpener;
  $(opener.selector).on("click", async () => {
    const loading = fetchGameHistory();
    if (opener.waitForHistory) await loading;
    $(".reportPage").show();
  });
}

function bindReportPanel() {
  bindHistoryButtons();
  $(document).on("click", ".ReportClaimModalCross", () => $(".ReportClaimModal").hide());
  $(".report-close-btn").on("click", () => $(".reportPage").hide());
  $(".tabs .tab").on("click", function () {
    showReportTab($(this).attr("data-section"));
  });
  bindReportOpener();
}

buildReportPanel(document.querySelector(".reportPage"));
bindReportPanel();
fetchGameHistory();

$(document).ready(() => {
  tintReportTab($('.tabs .tab[data-section="game-history"]'));
  fillDateSelects();
  bindHistoryIcons();
  bindPrintReportButton();
});
