// Leaving a game page (a switcher tile, the close icon, Retry's reload)
// while bids wait for their answers would lose their receipts: the move
// waits, with the page still live, until every waiting bid is answered or
// refused, or for ANSWER_EXPECTED_WITHIN_MS at most; bids still unanswered
// then are given up, so the unconfirmed-bets notice names them on the next
// page.

let leavingPage = false;

// go: makes the move. A move asked for while one waits is not made: the
// first one goes once the answers are in.
function leaveGamePage(go) {
  if (leavingPage) return;
  if (pendingBids.waiting.length === 0) {
    go();
    return;
  }
  leavingPage = true;
  let gone = false;
  const finish = () => {
    if (gone) return;
    gone = true;
    pendingBids.onEmptied = () => {};
    pendingBids.dropAll("the page was left before its answer came");
    $("#pageLeaveWait").remove();
    go();
  };
  $('<div id="pageLeaveWait" class="bet-notice page-leave-wait" role="status">').text("Waiting for bet confirmation...").appendTo("body");
  // The last answer's handler prints its receipt before the page goes.
  pendingBids.onEmptied = () => Promise.resolve().then(finish);
  pageTimers.after(ANSWER_EXPECTED_WITHIN_MS, finish);
}
