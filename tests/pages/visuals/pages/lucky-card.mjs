// The two Lucky Card pages in the visual checks, one description per
// edition from the same rows: how to bring a page to a busy state, every text
// whose colour or place the page's design gives, its close crosses, and the
// states kept on the contact sheet.
import { loggedInStorage } from "../../harness/index.js";
import { claimSheet, frameCrosses, frameTexts, noInternet, settingsPanel, toast } from "./frame.mjs";
import { pageEval, showToast, waitFor } from "./page-states.mjs";
import { cardReportPictures, cardResultTexts, reportPanelCrosses, reportPanelHeadings, reportPanelSheet, reportPanelTexts, reportPanelUnbroken } from "./report-panel.mjs";

const EDITIONS = [
  { name: "lucky-card-12", path: "/game/game.html", family: "lucky_card", topRow: "J", otherSwitcherTile: "#sixteen_card" },
  { name: "lucky-card-16", path: "/SixteenCard/sixteen_card.html", family: "lucky_card_timer_16", topRow: "A", otherSwitcherTile: "#lucky_card" },
];

// Stakes that give every chip picture and every length of stake text
// (fit_font_size sizes one to five characters differently); line counters
// by "col-N" / "row-N".
const stakesOf = (face) => ({
  [`${face}H`]: 10000,
  [`${face}S`]: 5,
  [`${face}D`]: 25,
  [`${face}C`]: 750,
  "col-1": 100,
  "row-2": 50,
  "row-3": 1500,
});

const cellSelector = (key) => `.bidable_btn[data-key="${key}"]`;

const dialogLabel = (text, large) => ({
  selector: "#dialog_box_lbl",
  box: ".dialog_box",
  show: (page) => pageEval(page, ([text, large]) => $("#dialog_box_lbl").text(text).toggleClass("win_amount_show", large), [text, large]),
  hide: (page) => pageEval(page, () => $("#dialog_box_lbl").text("Place your chips!").removeClass("win_amount_show")),
});

const settings = settingsPanel("#lock");

// The splash as the page opens (the loader's bar and line stay in it after it hides).
const showLoader = (page) => pageEval(page, () => $("#loader_wrapper").show());
const hideLoader = (page) => pageEval(page, () => $("#loader_wrapper").hide());

const BOARD_LABELS = ".play_lbl, .play_lbl_all, .play_lbl_all2";

const button = (cls, name) => ({ name: `${name} caption`, selector: `.${cls} .btn-lbl`, box: `.${cls}` });

function cardPage({ name, path, family, topRow, otherSwitcherTile }) {
  const stakes = stakesOf(topRow);
  const stake = (key) => ({ selector: `${cellSelector(key)} .bid_btn_value`, box: `${cellSelector(key)} .tab_btn_wrap.bet_click_btn` });
  return {
    name,
    path,
    family,
    storage: { ...loggedInStorage("demo1"), hasVisited: "true", autoClaim: "true", printTicket: "true", sound: "false" },

    // Past the loader, with stakes and line counters on the board, the strip
    // drawn, a win in the boxes and a ticket id in the claim field.
    async ready(page) {
      await waitFor(page, () => typeof TIMER !== "undefined" && CURRENT_GAME_ID !== "" && $(".history_div .his_timer").first().text() !== "12.00");
      await page.clock.runFor(5000);
      await waitFor(page, () => $("#wrapper").is(":visible") && $("#time").text() !== "0");
      await pageEval(page, (stakes) => {
        localStorage.setItem("balance", "100000");
        $(".user_balance").text("100000");
        for (const [key, value] of Object.entries(stakes)) {
          const [, kind, n] = key.match(/^(col|row)-(\d+)$/) ?? [];
          const selector = kind ? `.bidable_all_${kind}[data-${kind}="${n}"]` : `.bidable_btn[data-key="${key}"]`;
          $(selector).attr("data-bid_val", String(value)).trigger("change");
        }
        $('.chip[alt="500"]').trigger("click");
        $("#dialog_box_lbl").text("Place your chips!");
        $("#win_amt_lbl").text("90000");
        $("#manual_claim_front_input").val("MXR9XYILC");
        $("#message").hide();
      }, stakes);
    },

    texts: [
      // Header
      { name: "header label", selector: "#timer_btn" },
      { name: "claim field", selector: "#manual_claim_front_input" },
      { name: "CLAIM", selector: "#manual_claim_front_button" },
      { name: "user name", selector: ".user_name" },
      { name: "balance", selector: ".user_balance", box: "#balance" },
      // Board: stakes on their chips, line counters, "Play" labels
      { name: "stake of five figures", ...stake(`${topRow}H`) },
      { name: "stake of one figure", ...stake(`${topRow}S`) },
      { name: "stake of two figures", ...stake(`${topRow}D`) },
      { name: "stake of three figures", ...stake(`${topRow}C`) },
      { name: "column counter", selector: '.bidable_all_col[data-col="1"] .bid_btn_value', box: '.bidable_all_col[data-col="1"] .bet_click_btn2' },
      { name: "row counter", selector: '.bidable_all_row[data-row="3"] .bid_btn_value', box: '.bidable_all_row[data-row="3"] .bet_click_btn3' },
      { name: "cell Play", selector: `${cellSelector(`${topRow}S`)} .play_lbl`, box: cellSelector(`${topRow}S`) },
      { name: "column Play", selector: '.bidable_all_col[data-col="2"] .play_lbl_all', box: '.bidable_all_col[data-col="2"]' },
      { name: "row Play", selector: '.bidable_all_row[data-row="2"] .play_lbl_all2', box: '.bidable_all_row[data-row="2"]' },
      // Message label and strip
      { name: "message label", ...dialogLabel("Place your chips!", false) },
      { name: "message label, top-up", ...dialogLabel("Topup please!", false) },
      { name: "message label, win", ...dialogLabel("90000", true) },
      { name: "strip newest time", selector: ".history_div .col1 .his_timer", box: ".history_div .col1" },
      { name: "strip time", selector: ".history_div .col2 .his_timer", box: ".history_div .col2" },
      // Buttons, countdown and boxes
      button("bet_btn", "Bet"),
      button("clear_bid_btn", "Clear"),
      button("double_up_btn", "Double up"),
      button("repeat_btn", "Repeat"),
      { name: "countdown", selector: "#time", box: ".timer" },
      { name: "Play box", selector: ".win-box.box-1" },
      { name: "Win box", selector: ".win-box.box-2" },
      { name: "Game ID box", selector: ".win-box.box-3" },
      // Switcher
      { name: "switcher title Andar Bahar", selector: "#andar_bahar .redirectOverlay", box: "#andar_bahar" },
      { name: "switcher title other edition", selector: `${otherSwitcherTile} .redirectOverlay`, box: otherSwitcherTile },
      // Toasts, the claim modal and the no-internet notice
      { name: "toast, welcome", ...toast("!! Welcome !!") },
      { name: "toast, bet accepted", ...toast("Bet Accepted #MXR9XYILC42") },
      { name: "toast, offline", ...toast("Offline - Bet Not Placed") },
      { name: "toast, contact admin", ...toast("Contact Admin") },
      ...frameTexts("#lock"),
      ...reportPanelTexts,
      ...cardResultTexts,
    ],

    board: {
      rings: "#roulette-wheel1, #roulette-wheel2",
      controls: "[onclick], .bidable_btn, .bidable_all_col, .bidable_all_row, .chip, .bet_btn, .mask, #info_button, #lock, #manual_claim_front_input",
      atLeast: 25,
    },

    pictures: [{ name: "chosen chip", selector: ".chip.chip-active", box: ".chips" }],

    // The smallest text the page's design sets (a five-figure stake, 1.3vh):
    // figures painted in pictures are at least as tall as its figures.
    smallestText: stake(`${topRow}H`).selector,
    paintedPictures: [
      { name: "chips", selector: ".chips .chip" },
      { name: "strip multipliers", selector: ".history_div .bootom_his_background" },
      ...cardReportPictures,
      {
        name: "loader picture",
        selector: ".loader_background",
        show: showLoader,
        hide: hideLoader,
        clearOfLabels: [
          { name: "LOADING...", selector: ".loading-text" },
          { name: "loader bar", selector: ".loader-container" },
        ],
      },
    ],
    frames: [
      {
        name: "board",
        frame: ".bids_box",
        parts: `.bids_td > .tab_btn_wrap:first-child > img, .bids_td > .tab_btn_wrap:not(:first-child), .top_right_td img, ${BOARD_LABELS}`,
        labels: BOARD_LABELS,
        labelPicture: ":scope > .tab_btn_wrap:first-child > img",
      },
    ],
    headings: reportPanelHeadings,
    unbroken: reportPanelUnbroken,

    crosses: [...frameCrosses("#lock"), ...reportPanelCrosses],

    overlays: [{ name: "settings panel", button: "#lock", box: ".settingPage", latePicture: "**/settingpage/setting-page-bg-2.png" }],

    sheets: [
      {
        name: "board",
        show: (page) => showToast(page, "Bet Accepted #MXR9XYILC42"),
      },
      {
        name: "win",
        show: (page) => pageEval(page, () => $("#dialog_box_lbl").text("90000").addClass("win_amount_show")),
        hide: (page) => pageEval(page, () => $("#dialog_box_lbl").text("Place your chips!").removeClass("win_amount_show")),
      },
      claimSheet,
      { name: "loader", show: showLoader, hide: hideLoader },
      { name: "settings", show: settings.open, hide: settings.close },
      { name: "no-signal", ...noInternet(".modal-text") },
      {
        name: "report",
        show: async (page) => {
          await page.click("#info_button");
          await reportPanelSheet.show(page);
        },
        hide: reportPanelSheet.hide,
      },
    ],
  };
}

export const luckyCardPages = EDITIONS.map(cardPage);
