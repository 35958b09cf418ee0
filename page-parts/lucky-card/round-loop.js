// The card page's clock: once a second it counts TIMER down, closes the
// betting at 20, starts the wheel at 10, redraws the strip at 3 and, below
// 0, fetches the next game.
//
// TIMER is read from a monotonic deadline at each tick rather than lowered
// by one: ticks come late on a busy machine, and a count made of ticks fell
// seconds behind the server's, so boards went out after the server had
// closed the draw. A late tick may skip a second, so the marks are acted on
// when a tick takes the count past them. A count moved by a sync (page
// start, the stop callback, a game answer) passes no mark: the 101 of the
// stop callback followed by the game's few seconds left would otherwise
// close and spin the draw again, and a page opened at 15 s left must not
// close its betting.

const BETTING_CLOSE = GAME_OFF_BET_TIME + 10;
const SPIN_START = 10;
const STRIP_REFRESH = 3;

let roundDeadline = performance.now() + TIMER * 1000;
let markedSeconds = TIMER;
// The last draw whose end-of-draw step ran: each draw gets it once, whether
// its end is seen by the count going below 0 or by a game answer naming the
// next draw first.
let endedDraw;

function set_round_seconds(seconds) {
  TIMER = seconds;
  markedSeconds = seconds;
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
      const previous = CURRENT_GAME_ID;
      set_round_seconds(remaining);
      CURRENT_GAME_ID = game.id;
      CURRENT_GAME_START_TIME = game.start_time;
      CURRENT_GAME_END_TIME = game.end_time;
      // A bid still unanswered when its answer can no longer come may have
      // been booked with its answer lost: the page shows the server's
      // balance then, since it asks none between games otherwise.
      if (pendingBids.dropEndedDraws(CURRENT_GAME_ID) > 0) sync_balance();
      $("#game_id_lbl").text(String(game.id));
      // The draw the page ran has ended without its count going below 0
      // (a late result held the stop callback's 101 over its end).
      if (previous !== "" && !sameText(previous, game.id)) end_draw(previous);
    },
    () => showNoInternet(),
  );
}

// The end-of-draw step, once per draw: the strip and the wheel show its
// result, the board opens, its win is shown and claimed.
function end_draw(gameId) {
  if (sameText(endedDraw, gameId)) return;
  endedDraw = gameId;
  sync_gamej_history(true);
  show_play();
  enable_bidding();
  winAmountFetch();
  autoClaim();
}

// The wheel's stop callback for the draw it spun. Once the page runs the
// next draw, that draw's count and Play box are not touched.
function round_end_callback(gameId) {
  check_result(gameId);
  if (!sameText(gameId, CURRENT_GAME_ID)) return;
  set_round_seconds(GAME_DURATION + GAME_OFF_BET_TIME + 1);
  sync_game();
  enable_bidding();
  show_play();
  $("#play_amt_lbl").text(0);
}

// The board is taken off unsent and kept for Repeat, with the reason shown.
function keepBoardForRepeat(reason) {
  messageShow(reason + " - Bet Not Placed", 2000);
  place_bid();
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
    } else if (TIMER < GAME_OFF_BET_TIME) {
      // A late tick acts on the close after the Bet button's last second.
      keepBoardForRepeat("Draw Closed");
    } else if (!socket.connected) {
      keepBoardForRepeat("Offline");
    } else {
      place_bid_press();
    }
  } else {
    $("#win_amt_lbl").text(0);
  }
  $("#dialog_box_lbl").text("No more play");
}

function round_tick() {
  const before = markedSeconds;
  TIMER = Math.round((roundDeadline - performance.now()) / 1000);
  markedSeconds = TIMER;
  const passed = (mark) => before > mark && TIMER <= mark;
  if (navigator.onLine === false) showNoInternet();
  $("#time").text(String(Math.max(TIMER - 10, 0)));
  if (passed(BETTING_CLOSE)) close_betting();
  if (passed(SPIN_START)) {
    $("#dialog_box_lbl").text("");
    const spun = CURRENT_GAME_ID;
    start_spin(spun, () => round_end_callback(spun));
  }
  if (passed(STRIP_REFRESH)) sync_gamej_history();
  // Asked again each tick until the next draw's seconds arrive.
  if (TIMER < 0) {
    sync_game();
    end_draw(CURRENT_GAME_ID);
  }
}
