// Sending the board as one bid, and what comes back for it.

var betData = {};
// One snapshot per emitted bid, oldest first: the server answers bids in
// the order it got them, and each answer belongs to its own board and draw.
const pendingBids = [];

function clickPrintButton() {
  if (timeLeft === undefined || timeLeft <= 5) return;
  if (sound) playPageSound("./sounds/buttonSound.mp3");
  placeBet();
}

function placeBet() {
  const shownBalance = readWholeNumber($("#user_balance").text());
  betData = readBoard();
  const total = Object.values(betData).reduce((sum, stake) => sum + stake, 0);
  if (total < 10) {
    messageShow("Minimum bet Amount 10", 2000);
    sync_balance();
  } else if (shownBalance < 0 || localBalanceApi < total) {
    messageShow("Insufficient Balance", 2000);
    sync_balance();
  } else if (!socket.connected) {
    // Never hand a bid to a channel that is down: the board and the balance
    // stay as they are, so the operator can place it again.
    messageShow("Offline - Bet Not Placed", 2000);
    betData = {};
    return;
  } else {
    socket.emit(PAGE_PROFILE.bidEvent, {
      bidds: betData,
      counter_name: localStorage.getItem("user_name"),
      game_type: "andar-bahar",
      round_start_time: gameDetails.start_time,
      game_id: gameDetails.id,
    });
    pendingBids.push({ board: betData, gameId: gameDetails.id, endTime: gameDetails.end_time });
  }
  sync_balance("bet_place");
  previousBet = betData;
  clearAll();
  betData = {};
}

// The answer belongs to the oldest bid still waiting for one.
function takePendingBid() {
  return pendingBids.shift() ?? { board: previousBet, gameId: gameDetails.id, endTime: gameDetails.end_time };
}

function onBidAccepted(event) {
  const bid = takePendingBid();
  $(PAGE_PROFILE.winBox).empty();
  messageShow(PAGE_PROFILE.betAcceptedToast.prefix + event?.ticket_id, PAGE_PROFILE.betAcceptedToast.duration);
  printBetDetails(event?.amount, event?.ticket_id, "bet_details", bid);
  localStorage.setItem(PAGE_PROFILE.lastRoundKey, bid.gameId);
  debitStoredBalance(event?.amount);
}

// The board's stakes are already off the shown balance; a full sync puts
// the server's balance back after a refusal.
function onBidFailed() {
  takePendingBid();
  messageShow("Bet Rejected", 2000);
  sync_balance();
}

function printBetDetails(amount, ticketId, kind, bid) {
  const record = {
    terminal_name: user_name,
    game_id: bid.gameId,
    draw_time: usDashedTimeStamp(new Date(bid.endTime)),
    ticket_time: usTimeStamp(new Date()),
    total_point: amount,
    ticket_id: ticketId,
    table_data: receiptTablePairs(bid.board),
  };
  printReceipt(kind, record, { quoted: true, preference: "printTicket" });
}
