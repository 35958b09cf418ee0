// Sending the board as one bid, and what comes back for it.

var betData = {};

function clickPrintButton() {
  if (timeLeft === undefined || timeLeft <= 5) return;
  if (sound) playPageSound("./sounds/buttonSound.mp3");
  placeBet();
}

// Leaves the board unsent with a word to the operator: the board and the
// balance stay as they are, so the operator can place it again, and REPEAT
// has it once the countdown has cleared the board.
function keepBoardUnsent(text) {
  messageShow(text, 2000);
  previousBet = betData;
  betData = {};
}

function placeBet() {
  const shownBalance = readWholeNumber($("#user_balance").text());
  betData = readBoard();
  const total = Object.values(betData).reduce((sum, stake) => sum + stake, 0);
  if (drawSync.awaitingNext()) {
    // The draw has ended and the next is not known yet: a bid now would go
    // out under the ended draw's id.
    keepBoardUnsent("Draw Closed - Bet Not Placed");
    return;
  } else if (total < 10) {
    messageShow("Minimum bet Amount 10", 2000);
    sync_balance();
  } else if (shownBalance < 0 || localBalanceApi < total) {
    messageShow("Insufficient Balance", 2000);
    sync_balance();
  } else if (!socket.connected) {
    // Never hand a bid to a channel that is down.
    keepBoardUnsent("Offline - Bet Not Placed");
    return;
  } else {
    socket.emit(PAGE_PROFILE.bidEvent, {
      bidds: betData,
      counter_name: localStorage.getItem("user_name"),
      game_type: "andar-bahar",
      round_start_time: gameDetails.start_time,
      game_id: gameDetails.id,
    });
    pendingBids.add({ total: total, gameId: gameDetails.id, endTime: gameDetails.end_time, board: betData });
  }
  sync_balance("bet_place");
  previousBet = betData;
  clearAll();
  betData = {};
}

// The bet receipt of an accepted bid, from the board and draw it was sent with.
function printAcceptedBid(answer, bid) {
  printBetDetails(answer.amount, answer.ticket_id, "bet_details", bid);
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
