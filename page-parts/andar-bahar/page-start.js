// Andar Bahar page: page-wide state and the page start. Staged as the last
// part of /Andarbahar/index.js, after the frame code the game pages share
// and the page's countdown, wheel, strip and placement.

var user_name = localStorage.getItem("user_name");
// Whether the operator had sound on when the page started.
var sound = false;

const socket = openEventChannel();
bindGameSwitcher();

$(document).on("click", ".settingButton", () => openSettingPage());

$(document).ready(() => {
  forgetLastRoundAtStart();
  $("#welcomeUserName").text("Welcome - " + (user_name ?? ""));
  messageShow("!! WelCome !!");
  initSettingPage();
  sync_balance();
  selectCoin();
  get_last_50_results();
  startDrawClock();
  bindClaimKey();
  startEventChannel(socket, user_name, { printBetReceipt: printAcceptedBid, stakesOnBoard: () => boardTotal() });
  bindRetryButton();
});
