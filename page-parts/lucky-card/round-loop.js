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

// The draw the page runs, as the newest game answer names it. A draw ends at
// the wheel's stop or when the count goes below 0; until an answer names
// the next draw the game is asked again (a failed or stalled answer must not
// leave the page counting the next draw under the ended one's id), and
// neither the close nor the spin fires nor a board goes out.
const drawSync = createDrawSync(() => sync_game());
// The end-of-draw step and the board's reopening run once per draw, whichever
// path reaches them first: the count below 0, the stop callback, or a game
// answer naming the next draw while the count never went below 0.
const firstEndOf = oncePerDraw();
const firstReopeningAfter = oncePerDraw();

function set_round_seconds(seconds) {
  TIMER = seconds;
  markedSeconds = seconds;
  roundDeadline = performance.now() + seconds * 1000;
}

function sync_game() {
  const request = drawSync.nextRequest();
  formCall(PAGE_PROFILE.gameFamily, "get_current_game", { userId: localStorage.getItem("user_id") }).then(
    (envelope) => {
      const game = firstRecord(envelope);
      if (envelope?.status !== "success" || !game) return;
      const remaining = parseInt(game.remain_time, 10);
      if (Number.isNaN(remaining)) {
        console.error("Current game without a whole number of seconds left:", game);
        return;
      }
      const previous = drawSync.draw;
      // An answer overtaken by a newer one, or naming an earlier draw, would
      // set the page back a draw.
      if (!drawSync.take(request, game)) return;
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
      // (a late or failed game answer held the stop callback's 101 over its end).
      if (previous && drawComesAfter(game, previous)) end_draw(previous);
    },
    () => showNoInternet(),
  );
}

// The board opens again once the draw's result is out.
function reopen_board(draw) {
  if (!firstReopeningAfter(draw)) return;
  enable_bidding();
  show_play();
  $("#play_amt_lbl").text(0);
}

// The end-of-draw step, once per draw: the strip and the wheel show its
// result, the board opens, its win is shown and claimed.
function end_draw(draw) {
  if (!firstEndOf(draw)) return;
  sync_gamej_history(true);
  reopen_board(draw);
  winAmountFetch();
  autoClaim();
}

// The wheel's stop callback for the draw it spun: that draw has ended. Once
// the page runs the next draw, that draw's count and board are not touched.
function round_end_callback(spunId, spun) {
  check_result(spunId);
  if (drawComesAfter(drawSync.draw, spun)) return;
  drawSync.drawEnded(spun);
  set_round_seconds(GAME_DURATION + GAME_OFF_BET_TIME + 1);
  sync_game();
  reopen_board(spun);
}

function close_betting() {
  SoundManager.playSound("./assets/audio/noMoreBet.mp3", 1500);
  disable_bidding();
  if (boardStaked()) {
    hide_play();
    if (localStorage.getItem("autoBet") !== "true") {
      $(".clear_bid_btn").trigger("click");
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
  // While the draw after an ended one is unknown the count belongs to no
  // draw: the ended draw was closed and spun already.
  const drawKnown = !drawSync.awaitingNext();
  if (navigator.onLine === false) showNoInternet();
  $("#time").text(String(Math.max(TIMER - 10, 0)));
  if (drawKnown && passed(BETTING_CLOSE)) close_betting();
  if (drawKnown && passed(SPIN_START)) {
    $("#dialog_box_lbl").text("");
    const [spunId, spun] = [CURRENT_GAME_ID, drawSync.draw];
    start_spin(spunId, () => round_end_callback(spunId, spun));
  }
  if (passed(STRIP_REFRESH)) sync_gamej_history();
  // Asked again each tick until the next draw's seconds arrive.
  if (TIMER < 0) {
    drawSync.drawEnded(drawSync.draw);
    sync_game();
    end_draw(drawSync.draw);
  }
}
