// The card page's clock: once a second it counts TIMER down, closes the
// betting at 20, starts the wheel at 10, redraws the strip at 3 and, below
// 0, fetches the next game.
//
// TIMER is read from a monotonic deadline at each tick rather than lowered
// by one: ticks come late on a busy machine, and a count made of ticks fell
// seconds behind the server's, so boards went out after the server had
// closed the draw. A late tick may skip a second, so the marks are acted on
// when the count passes them.

const BETTING_CLOSE = GAME_OFF_BET_TIME + 10;
const SPIN_START = 10;
const STRIP_REFRESH = 3;

let roundDeadline = performance.now() + TIMER * 1000;
let lastTickSeconds = TIMER;

function set_round_seconds(seconds) {
  TIMER = seconds;
  roundDeadline = performance.now() + seconds * 1000;
}

function sync_game() {
  formCall(PAGE_PROFILE.gameFamily, "get_current_game", { userId: localStorage.getItem("user_id") }).then(
    (envelope) => {
      const game = firstRecord(envelope);
      if (envelope?.status !== "success" || !game) return;
      const remaining = parseInt(game.remain_time, 10);
      if (Number.isNaN(remaining)) {
        console.error("Current game without a whole number of seconds left:", game);
        return;
      }
      set_round_seconds(remaining);
      CURRENT_GAME_ID = game.id;
      CURRENT_GAME_START_TIME = game.start_time;
      CURRENT_GAME_END_TIME = game.end_time;
      // A bid still unanswered when its game ended may have been booked with
      // its answer lost: the page shows the server's balance then, since it
      // asks none between games otherwise.
      if (pendingBids.dropEndedDraws(CURRENT_GAME_ID) > 0) sync_balance();
      $("#game_id_lbl").text(String(game.id));
    },
    () => showNoInternet(),
  );
}

function round_end_callback() {
  check_result(CURRENT_GAME_ID);
  set_round_seconds(GAME_DURATION + GAME_OFF_BET_TIME + 1);
  sync_game();
  enable_bidding();
  show_play();
  $("#play_amt_lbl").text(0);
}

function close_betting() {
  SoundManager.playSound("./assets/audio/noMoreBet.mp3", 1500);
  disable_bidding();
  const staked = Object.values(get_current_bids()).some((stake) => readWholeNumber(stake) > 0);
  if (staked) {
    hide_play();
    if (localStorage.getItem("autoBet") !== "true") {
      $(".clear_bid_btn").trigger("click");
    } else if (socket.connected) {
      place_bid_press();
    } else {
      // Not sent: the board is taken off and kept for Repeat.
      messageShow("Offline - Bet Not Placed", 2000);
      place_bid();
      $("#play_amt_lbl").text(0);
    }
  } else {
    $("#win_amt_lbl").text(0);
  }
  $("#dialog_box_lbl").text("No more play");
}

function round_tick() {
  const before = lastTickSeconds;
  TIMER = Math.round((roundDeadline - performance.now()) / 1000);
  lastTickSeconds = TIMER;
  const passed = (mark) => before > mark && TIMER <= mark;
  if (navigator.onLine === false) showNoInternet();
  $("#time").text(String(Math.max(TIMER - 10, 0)));
  if (passed(BETTING_CLOSE)) close_betting();
  if (passed(SPIN_START)) {
    $("#dialog_box_lbl").text("");
    start_spin(CURRENT_GAME_ID, round_end_callback);
  }
  if (passed(STRIP_REFRESH)) sync_gamej_history();
  if (TIMER < 0) {
    sync_game();
    sync_gamej_history(true);
    show_play();
    enable_bidding();
    winAmountFetch();
    autoClaim();
  }
}
