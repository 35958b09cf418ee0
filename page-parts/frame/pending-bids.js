// Bids sent on the event channel and not yet answered, oldest first. Each
// answer is paired with the bid it acknowledges, so an answer that never
// comes (the channel delivers at most once) cannot shift later receipts onto
// another bid's board or draw.
//
// A snapshot is { total, gameId, ticketId?, ...whatever the page's receipt
// needs }: total is the board's points, gameId the draw it was sent for,
// ticketId the page's own ticket id where the bid carries one.
//
// An answer that names only its amount cannot tell two bids of the same
// total apart. The server answers within a round trip, so a bid still
// waiting ANSWER_EXPECTED_WITHIN_MS after it was sent has lost its answer
// when a later bid of the same total is answered: it is given up (no
// receipt; onGivenUp names it to the operator) instead of taking that later
// bid's answer, which would print its board and draw under the later bid's
// ticket, and shift every later receipt of that total.
const ANSWER_EXPECTED_WITHIN_MS = 5000;

const pendingBids = {
  waiting: [],

  add(snapshot) {
    this.waiting.push({ ...snapshot, sentAt: Date.now() });
  },

  // The bid a bidd_success acknowledges, taken out of the list, or undefined.
  // It is the oldest bid whose total equals the answer's amount; on pages
  // whose bids carry bid_data the echo must name it as well: its own ticket
  // id first, else the game id the summary was sent for.
  takeAccepted(answer) {
    const amount = parseInt(answer && answer.amount, 10);
    const sameTotal = (bid) => bid.total === amount;
    let index;
    if (PAGE_PROFILE.bidDataEchoed) {
      const ticketId = answer && answer.ticket_id;
      const echoedGameId = answer && answer.bid_data ? answer.bid_data.ticketId : undefined;
      index = this.waiting.findIndex((bid) => sameTotal(bid) && sameText(bid.ticketId, ticketId));
      if (index < 0) index = this.waiting.findIndex((bid) => sameTotal(bid) && sameText(bid.gameId, echoedGameId));
    } else {
      this.dropOverdueOfTotal(amount);
      index = this.waiting.findIndex(sameTotal);
    }
    return index < 0 ? undefined : this.takeAt(index);
  },

  // Of the bids of one total, those overdue go when a younger one waits too;
  // the youngest always stays, as a slow answer may still be its own.
  dropOverdueOfTotal(amount) {
    const ofTotal = this.waiting.filter((bid) => bid.total === amount);
    if (ofTotal.length < 2) return;
    const youngest = ofTotal[ofTotal.length - 1];
    const overdueBefore = Date.now() - ANSWER_EXPECTED_WITHIN_MS;
    this.dropWhere(
      (bid) => bid !== youngest && bid.total === amount && bid.sentAt < overdueBefore,
      "no answer within " + ANSWER_EXPECTED_WITHIN_MS / 1000 + " s while a later bid of the same total was answered",
    );
  },

  // The bid a bid_failed refuses: the server answers the bids of one
  // connection in the order it got them, and the list holds only bids of the
  // present connection.
  takeRefused() {
    return this.waiting.length > 0 ? this.takeAt(0) : undefined;
  },

  takeAt(index) {
    const [bid] = this.waiting.splice(index, 1);
    if (this.waiting.length === 0) this.onEmptied();
    return bid;
  },

  // Told each time the last waiting bid leaves the list (the page leave
  // waits on it).
  onEmptied() {},

  // Told of the bids given up without an answer, with the reason: a bid that
  // may have been booked must not go with only a console line.
  onGivenUp(_bids, _reason) {},

  // The draw the page now runs and the one before it, as the game syncs
  // name them.
  currentDraw: undefined,
  previousDraw: undefined,

  // Called with each synced game id. On pages whose answers name the bid's
  // ticket, a late answer still pairs with certainty, so the draw just ended
  // keeps its snapshots until the next one ends too; elsewhere an ended
  // draw answers no more bids. Returns how many snapshots went.
  dropEndedDraws(currentGameId) {
    if (!sameText(this.currentDraw, currentGameId)) {
      this.previousDraw = this.currentDraw;
      this.currentDraw = currentGameId;
    }
    const stillAnswered = (bid) =>
      sameText(bid.gameId, currentGameId) || (PAGE_PROFILE.bidDataEchoed && sameText(bid.gameId, this.previousDraw));
    return this.dropWhere((bid) => !stillAnswered(bid), "its draw has ended");
  },

  // Whether storedGameId names the draw the page runs while gameId names
  // another (an ended draw whose late answer came): the stored id then
  // outranks gameId.
  runningDrawOutranks(storedGameId, gameId) {
    return sameText(storedGameId, this.currentDraw) && !sameText(gameId, this.currentDraw);
  },

  // Answers to bids of a lost connection never come over the next one.
  dropAll(reason) {
    return this.dropWhere(() => true, reason);
  },

  dropWhere(ended, reason) {
    const kept = [];
    const dropped = [];
    for (const bid of this.waiting) {
      if (ended(bid)) {
        console.warn("Bid dropped without an answer, no receipt (" + reason + "):", bid);
        dropped.push(bid);
      } else kept.push(bid);
    }
    if (dropped.length === 0) return 0;
    this.waiting = kept;
    this.onGivenUp(dropped, reason);
    if (kept.length === 0) this.onEmptied();
    return dropped.length;
  },
};

// Ids compare as texts: the server may send a number where the page kept a text.
function sameText(a, b) {
  return a !== undefined && a !== null && b !== undefined && b !== null && String(a) === String(b);
}
