// Sending the card board as one bid; the frame's bid answers pair the
// server's answer with it (pending-bids.js, bid-answers.js).

function boardStaked() {
  return Object.values(get_current_bids()).some((stake) => readWholeNumber(stake) > 0);
}

// Why a staked board cannot go now, or undefined when it can: the one check
// before every send, the Bet button's and the automatic close's. A draw is
// closed below the last second of betting and from a draw's end until the
// page knows the next draw (a bid then would name the ended draw). A bid is
// never handed to a channel that is down.
function boardRefusal() {
  if (TIMER < GAME_OFF_BET_TIME || drawSync.awaitingNext()) return "Draw Closed";
  if (!socket.connected) return "Offline";
  return undefined;
}

// The Bet action. A refused board is taken off unsent and kept for Repeat,
// with the reason shown, whoever asked to send it.
function place_bid_press() {
  if (!boardStaked()) return;
  const refusal = boardRefusal();
  if (refusal === undefined) {
    place_bid_to_server();
    return;
  }
  messageShow(refusal + " - Bet Not Placed", 2000);
  place_bid();
  $("#play_amt_lbl").text(0);
}

// The printable summary the server echoes back with its answer.
function bidSummary(bids, total) {
  return {
    gameName: LUCKY_CARD_EDITION.bidGameName,
    terminal: USER_NAME,
    ticketId: CURRENT_GAME_ID,
    dateTime: usTimeStamp(new Date()),
    totalAmount: String(total),
    bidds: Object.entries(bids)
      .filter(([, stake]) => readWholeNumber(stake) !== 0)
      .map(([key, stake]) => key + " " + stake)
      .join(", "),
  };
}

function place_bid_to_server() {
  const bids = place_bid();
  const ticketId = gen_tiket_id();
  const total = Object.values(bids).reduce((sum, stake) => sum + readWholeNumber(stake), 0);
  const bid = {
    bidds: bids,
    counter_name: USER_NAME,
    game_id: CURRENT_GAME_ID,
    game_type: GAME_TYPE,
    ticket_id: ticketId,
    round_start_time: CURRENT_GAME_START_TIME,
    unique_id: "counter" + USER_ID,
    bid_data: bidSummary(bids, total),
  };
  pendingBids.add({ total: total, gameId: CURRENT_GAME_ID, ticketId: ticketId, endTime: CURRENT_GAME_END_TIME });
  socket.emit(PAGE_PROFILE.bidEvent, bid);
}

// Pairs [key, stake text] of the summary's "JH 10, QS 5".
function summaryPairs(text) {
  const pairs = [];
  for (const piece of String(text ?? "").split(",")) {
    const [key, stake] = piece.trim().split(/\s+/);
    const points = parseInt(stake, 10);
    if (key && points > 0) pairs.push([key, String(points)]);
  }
  return pairs;
}

// The end of the game the bid was placed on; before the first game sync the
// page knows no end, and the bid time plus the countdown stands in for it.
function drawTimeOf(bid, summary) {
  if (bid.endTime) return new Date(bid.endTime);
  return new Date(new Date(summary.dateTime).getTime() + GAME_DURATION * 1000);
}

// The accepted bid's receipt, from the summary the server echoed and the
// snapshot of the bid it answers.
function printBetDetails(event, bid) {
  const summary = event?.bid_data;
  if (!summary || typeof summary !== "object") {
    console.error("Bet answer without bid_data; no receipt printed:", event);
    return;
  }
  const record = {
    terminal_name: localStorage.getItem("user_name"),
    game_id: summary.ticketId,
    draw_time: usDashedTimeStamp(drawTimeOf(bid, summary)),
    ticket_time: usDashedTimeStamp(new Date()),
    total_point: event.amount,
    ticket_id: event.ticket_id,
    table_data: summaryPairs(summary.bidds),
  };
  console.log("Bet receipt:", event, record);
  printReceipt("bet_details", record, {
    quoted: true,
    preference: "printTicket",
    onSuccess: (reply) => console.log("Bet receipt printed:", reply),
  });
}
