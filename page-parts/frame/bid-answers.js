// What the page does with the server's answer to a bid, the same on every
// game page; the differences are rows of PAGE_PROFILE. `page` holds the
// page's own parts, given to startEventChannel:
//   printBetReceipt(answer, bid): prints the bet receipt of an accepted bid
//     (bid: the snapshot the page gave pendingBids.add)
//   stakesOnBoard(): the points now on the board, for pages whose shown
//     balance is net of the board (PAGE_PROFILE.shownBalanceNetOfBoard)

// bidd_success: toast, win box, balance, last-round key, receipt.
function handleBidAccepted(answer, page) {
  const bid = pendingBids.takeAccepted(answer);
  if (!bid) {
    console.warn("bidd_success answers no bid of this page that waits for one; no receipt printed:", answer);
    syncBalanceNetOfBoard(page);
    return;
  }
  const toast = PAGE_PROFILE.betAcceptedToast;
  messageShow(toast.prefix + answer.ticket_id, toast.duration);
  $(PAGE_PROFILE.winBox).text(PAGE_PROFILE.winBoxOnBetAccepted);
  // The stake comes off the stored balance, unless a balance request sent
  // since the bid may already hold it (or is still out): the server's
  // figure is asked for again then.
  if (balanceAskedSince(bid.sentAt)) {
    syncBalanceNetOfBoard(page);
  } else {
    const balance = debitStoredBalance(answer.amount);
    if (PAGE_PROFILE.showBalanceOnBetAccepted && balance !== undefined) $(PAGE_PROFILE.balanceBox).text(balance);
  }
  // The draw the bid was sent for, also when the answer comes after the page
  // moved on to the next one; a late answer does not replace the key of a
  // bid on the draw the page now runs.
  if (!pendingBids.runningDrawOutranks(localStorage.getItem(PAGE_PROFILE.lastRoundKey), bid.gameId)) {
    localStorage.setItem(PAGE_PROFILE.lastRoundKey, bid.gameId);
  }
  page.printBetReceipt(answer, bid);
}

// bid_failed: the refused bid leaves the list and the server's balance comes
// back on screen, net of what the operator has put on the board since.
function handleBidRefused(_answer, page) {
  pendingBids.takeRefused();
  const toast = PAGE_PROFILE.betRejectedToast;
  if (toast) messageShow(toast.text, toast.duration);
  syncBalanceNetOfBoard(page);
}

function syncBalanceNetOfBoard(page) {
  sync_balance("net_of_board", page.stakesOnBoard);
}
