// Card page: the event channel and the page start. Staged as the last part
// of the edition's "game_logic.js".

const socket = openEventChannel();
bindGameSwitcher();

$(document).ready(() => {
  startEventChannel(socket, USER_NAME, { onBidAccepted: onBidAccepted, onBidFailed: onBidFailed });
  sync_game();
  sync_gamej_history();
  sync_balance();
  pageTimers.every(1000, round_tick);
  $(".bet_btn").on("click", place_bid_press);
  bindClaimKey();
});
