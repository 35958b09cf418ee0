// The Andar Bahar page in the visual checks: how to bring it to a busy state,
// every text whose colour or place the page's design gives, its close
// crosses, and the states kept on the contact sheet.
import { loggedInStorage } from "../../harness/index.js";
import { claimSheet, frameCrosses, frameTexts, settingsPanel, toast } from "./frame.mjs";
import { pageEval, showToast, waitFor } from "./page-states.mjs";
import { andarBaharResultTexts, reportPanelCrosses, reportPanelHeadings, reportPanelSheet, reportPanelTexts, reportPanelUnbroken } from "./report-panel.mjs";

const jodiFloat = (i, line) => ({
  selector: `#jodi-${i} .floating-box .${line}`,
  show: (page) => page.hover(`#jodi-${i}`),
  hide: (page) => page.mouse.move(1, 1),
});

const digitFloat = (side, k, line) => ({
  selector: `#${side}-${k} .floating-andar-box .${line}`,
  show: (page) => page.hover(`#${side}-${k}`),
  hide: (page) => page.mouse.move(1, 1),
});

const settings = settingsPanel(".settingButton");

const toolLabel = (n) => ({ selector: `.tool-buttons .tool-button:nth-child(${n}) .tool-label`, box: ".tool-buttons" });

export const andarBaharPage = {
  name: "andar-bahar",
  path: "/Andarbahar/game.html",
  family: "andarbahar",
  storage: { ...loggedInStorage("demo1"), hasVisited: "true", autoClaim: "true", printTicket: "true", sound: "false" },

  // Started, with stakes on the board, a result in the wheel and a win shown.
  async ready(page) {
    await waitFor(page, () => typeof timeLeft !== "undefined" && $("#user_balance").text() !== "0" && $(".dataColumn").length > 0);
    // One step of the countdown writes the clock and the seconds left.
    await page.clock.runFor(1000);
    await waitFor(page, () => $("#current-time").text() !== "" && $("#seconds-left").text() !== "");
    await pageEval(page, () => {
      $("#user_balance").text(100000);
      $('.coin[data-value="500"]').trigger("click");
      for (const i of [3, 37, 37, 3, 88]) jodiBet(i);
      for (let n = 0; n < 20; n++) andarBet(2);
      for (let n = 0; n < 11; n++) baharBet(5);
      $("#andarRes").text("3");
      $("#baharRes").text("7");
      $("#winBox").text("90000");
      $("#ticket_input").val("MXR9XYILC");
      $("#message").hide();
    });
  },

  texts: [
    // Header
    { name: "game label", selector: "#double-chance-button" },
    { name: "claim field", selector: "#ticket_input" },
    { name: "user name", selector: "#welcomeUserName" },
    { name: "balance", selector: "#user_balance", box: ".header-bar" },
    // Board
    { name: "jodi label, green box", selector: "#jodi-0 .jodi-label", box: "#jodi-0" },
    { name: "jodi label, pink box", selector: "#jodi-1 .jodi-label", box: "#jodi-1" },
    { name: "jodi stake", selector: "#jodi-37 .betBox" },
    { name: "row button ALL", selector: "#side-all-4", fixedByPart: "white bold ALL on green #00c891" },
    { name: "column button ALL", selector: "#lower-all-4", fixedByPart: "white bold ALL on green #00c891" },
    { name: "floating stake, top row", ...jodiFloat(3, "top-text"), box: "#jodi-3 .floating-box" },
    { name: "floating payout, top row", ...jodiFloat(3, "bottom-text"), box: "#jodi-3 .floating-box" },
    { name: "floating stake", ...jodiFloat(37, "top-text"), box: "#jodi-37 .floating-box" },
    { name: "floating payout", ...jodiFloat(37, "bottom-text"), box: "#jodi-37 .floating-box" },
    // Andar and Bahar rows
    { name: "Andar digit", selector: "#andar-2 .top-box", box: "#andar-2" },
    { name: "Bahar digit", selector: "#bahar-5 .top-box", box: "#bahar-5" },
    { name: "Andar stake", selector: "#andar-2 .andar-bet-box", box: "#andar-2" },
    { name: "Bahar stake", selector: "#bahar-5 .bahar-bet-box", box: "#bahar-5" },
    { name: "Andar floating stake", ...digitFloat("andar", 2, "top-text"), box: "#andar-2 .floating-andar-box" },
    { name: "Andar floating payout", ...digitFloat("andar", 2, "bottom-text"), box: "#andar-2 .floating-andar-box" },
    { name: "Bahar floating payout", ...digitFloat("bahar", 5, "bottom-text"), box: "#bahar-5 .floating-andar-box" },
    { name: "Family", selector: ".family-check" },
    // Footer
    { name: "switcher title Andar Bahar", selector: "#andar_bahar_game .redirectOverlay" },
    { name: "switcher title 16 Card", selector: "#sixteen_card .redirectOverlay" },
    { name: "play box", selector: "#playBox" },
    { name: "win box", selector: "#winBox" },
    // Clock, draw and countdown
    { name: "clock", selector: ".clock", clearOf: [".board", ".ticket-no"] },
    { name: "draw id", selector: ".ticket-no" },
    { name: "Draw Time label", selector: ".draw-time-label" },
    { name: "draw time", selector: ".draw_time_show" },
    { name: "Seconds Left label", selector: ".seconds-label" },
    { name: "seconds left", selector: "#seconds-left" },
    // Wheel and strip
    { name: "wheel result", selector: "#andarRes" },
    { name: "strip head", selector: ".fixed-column:nth-child(2)" },
    { name: "strip time", selector: ".dataColumn:nth-child(2) .firstrow", box: ".dataColumn:nth-child(2)" },
    { name: "strip Andar digit", selector: ".dataColumn:nth-child(2) .outlined-white" },
    { name: "strip Bahar digit", selector: ".dataColumn:nth-child(2) .outlined-text", fixedByPart: "yellow digits with a black outline on the strip's #f9f2d6" },
    { name: "strip newest time", selector: ".dataColumn:nth-child(1) .firstrow", box: ".dataColumn:nth-child(1)", fixedByPart: "dark red #8f0e0d time on the newest column's green #00cc33" },
    // Tool buttons
    { name: "REPORT caption", ...toolLabel(1) },
    { name: "ADVANCE caption", ...toolLabel(2) },
    { name: "CLEAR caption", ...toolLabel(3) },
    { name: "REPEAT caption", ...toolLabel(4) },
    { name: "DOUBLE caption", ...toolLabel(5) },
    { name: "PRINT caption", ...toolLabel(6) },
    // Toasts, the claim modal and the no-internet notice
    { name: "toast, bet accepted", ...toast("Bet Accepted # MXR9XYILC") },
    { name: "toast, minimum bet", ...toast("Minimum bet Amount 10") },
    { name: "toast, offline", ...toast("Offline - Bet Not Placed") },
    ...frameTexts(".settingButton"),
    ...reportPanelTexts,
    ...andarBaharResultTexts,
  ],

  // The wheel's turning rings, and the controls that must take a click at
  // any of their angles (at least this many of them shown).
  board: {
    rings: "#roulette-wheel1, #roulette-wheel2",
    controls: "[onclick], .coin, .tool-button, .redirects, .settingButton, #ticket_input",
    atLeast: 150,
  },

  pictures: [
    { name: "chosen chip", selector: ".coin.active", box: ".chip-tray" },
    { name: "chip 2", selector: '.coin[data-value="2"]', box: ".chip-tray" },
  ],

  // The smallest text the page's design sets (a tool button's label, 0.8 %
  // of the window's width): figures painted in pictures are at least as tall.
  smallestText: ".tool-buttons .tool-button:nth-child(1) .tool-label",
  paintedPictures: [{ name: "chip tray", selector: ".chip-tray .coin" }],
  headings: reportPanelHeadings,
  unbroken: reportPanelUnbroken,

  crosses: [...frameCrosses(".settingButton"), ...reportPanelCrosses],

  // Panels that show a large picture when they open.
  overlays: [{ name: "settings panel", button: ".settingButton", box: ".settingPage", latePicture: "**/settingpage/setting-page-bg-2.png" }],

  // States laid on the contact sheet.
  sheets: [
    {
      name: "board",
      show: async (page) => {
        await showToast(page, "Bet Accepted # MXR9XYILC");
        await page.hover("#jodi-37");
      },
    },
    claimSheet,
    { name: "settings", show: settings.open, hide: settings.close },
    reportPanelSheet,
  ],
};
