// Sending the card board as one bid, and what comes back for it.

// One snapshot per emitted bid: the server answers with the page's own
// ticket id, so each answer prints its own bid's receipt and stores its own
// game for the win query.
const pendingCardBids = [];

function place_bid_press() {
  if (TIMER < GAME_OFF_BET_TIME) return;
  const staked = Object.values(get_current_bids()).some((stake) => readWholeNumber(stake) > 0);
  if (!staked) return;
  if (!socket.connected) {
    // Never hand a bid to a channel that is down: the board stays as it is.
    messageShow("Offline - Bet Not Placed", 2000);
    return;
  }
  place_bid_to_server();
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
  pendingCardBids.push({ ticketId: ticketId, gameId: CURRENT_GAME_ID, endTime: CURRENT_GAME_END_TIME, total: total });
  socket.emit(PAGE_PROFILE.bidEvent, bid);
}

// The snapshot of the bid an answer acknowledges, taken off the list.
function takeCardBid(ticketId) {
  const index = pendingCardBids.findIndex((bid) => bid.ticketId === ticketId);
  return index < 0 ? undefined : pendingCardBids.splice(index, 1)[0];
}

function onBidAccepted(event) {
  const bid = takeCardBid(event?.ticket_id);
  messageShow(PAGE_PROFILE.betAcceptedToast.prefix + event?.ticket_id, PAGE_PROFILE.betAcceptedToast.duration);
  $(PAGE_PROFILE.winBox).text(0);
  const balance = debitStoredBalance(event?.amount);
  if (balance !== undefined) $(PAGE_PROFILE.balanceBox).text(balance);
  const gameId = event?.bid_data?.ticketId ?? bid?.gameId;
  if (gameId !== undefined && gameId !== "") localStorage.setItem(PAGE_PROFILE.lastRoundKey, gameId);
  if (!bid) {
    console.error("Bet accepted for a ticket this page did not send; no receipt printed:", event);
    return;
  }
  printBetDetails(event, bid);
}

// The server answers bids in the order it got them; a refusal carries no
// ticket id, so it belongs to the oldest bid still waiting.
function onBidFailed(event) {
  const bid = pendingCardBids.shift();
  console.error("Bet rejected:", event?.message, bid);
  messageShow("Bet Rejected", 2000);
  sync_balance();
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
