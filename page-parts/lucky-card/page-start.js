// Card page: the event channel and the page start. Staged as the last part
// of the edition's "game_logic.js".

const socket = openEventChannel();
bindGameSwitcher();

$(document).ready(() => {
  forgetLastRoundAtStart();
  // The card pages' shown balance is the stored one; stakes stay on the board.
  startEventChannel(socket, USER_NAME, { printBetReceipt: printBetDetails, stakesOnBoard: () => 0 });
  sync_game();
  sync_gamej_history();
  sync_balance();
  pageTimers.every(1000, round_tick);
  $(".bet_btn").on("click", place_bid_press);
  bindClaimKey();
});
