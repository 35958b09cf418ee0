// The texts and crosses of the frame that every game page shares (the toast,
// the claim modal, the no-internet notice, the settings panel): each page
// description spreads them into its own tables, giving how its settings
// panel opens.
import { openOverlay, pageEval, showToast } from "./page-states.mjs";

export const toast = (text) => ({ selector: "#message", show: (page) => showToast(page, text), hide: (page) => pageEval(page, () => $("#message").hide()) });

const openClaim = (page) => pageEval(page, () => openClaimModal(winText(90000)));
const closeClaim = (page) => pageEval(page, () => $("#claimModal").hide());

export const noInternet = (selector) => ({
  selector,
  show: (page) => pageEval(page, () => {
    showNoInternet();
    $("#retryFailed").text("No Internet. Please try again later!").show();
  }),
  hide: (page) => pageEval(page, () => $(".noInternetModal, #retryFailed").hide()),
});

// The settings panel as the page's settings button opens it.
export const settingsPanel = (button) => ({
  open: (page) => openOverlay(page, button, ".settingPage"),
  close: (page) => pageEval(page, () => $(".settingPage").hide()),
});

export function frameTexts(settingsButton) {
  const { open, close } = settingsPanel(settingsButton);
  const settings = (selector, row) => ({ selector, show: open, hide: close, ...row });
  return [
    { name: "claim modal message", selector: "#claimMessage", show: openClaim, hide: closeClaim },
    { name: "No Signal title", ...noInternet(".modal-text") },
    { name: "No Signal lines", ...noInternet(".no-internet-lines p") },
    { name: "Retry", ...noInternet(".retry-button") },
    { name: "Retry failure line", ...noInternet("#retryFailed") },
    settings(".settingPage .sound", { name: "settings Sound label" }),
    settings("#printTicket .toggle-on", { name: "switch ON", fixedByPart: "bright green #00ff00 ON on the green switch" }),
    settings("#autoBet .toggle-off", { name: "switch OFF", fixedByPart: "red #ff0000 OFF on the red switch" }),
    settings(".selectPrinterType", { name: "printer type list" }),
  ];
}

export function frameCrosses(settingsButton) {
  const { open, close } = settingsPanel(settingsButton);
  return [
    { name: "claim modal", open: openClaim, cross: ".claimCrossButton", box: "#claimModal", close: closeClaim },
    { name: "settings panel", open, cross: ".crossSettingIcon img", box: ".settingPage", close },
  ];
}

export const claimSheet = { name: "claim", show: openClaim, hide: closeClaim };
