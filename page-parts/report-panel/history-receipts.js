// The receipts of the history's icons: claim and cancel, built from the
// icon's attributes at the click (before the server is asked), and the
// reprint, built from the ticket's history row.

// A claim or cancel receipt that fails to print opens the print-error box,
// as a failed bet receipt does: the customer's proof of a paid claim or a
// refund must not go missing unseen.
const historyPrintOutcome = { onSuccess: (reply) => console.log("Print receipt success:", reply) };

// The members both receipts take from the icon, then the kind's own ones.
// The claim point is the row's won_balance as the history drew it.
function fixedIconReceipt($icon, kind, preference, ownMembers) {
  const record = {
    terminal_name: user_name,
    ticket_id: $icon.attr("game_no"),
    game_id: $icon.attr("game_id"),
    draw_time: $icon.attr("draw_time"),
    play_point: $icon.attr("play_point"),
    ...ownMembers,
  };
  const gameData = encodeReceipt(record, true);
  return { print: () => printEncodedReceipt(kind, gameData, { preference, ...historyPrintOutcome }) };
}

function historyClaimReceipt($icon) {
  return fixedIconReceipt($icon, "claim", "printClaim", {
    claim_point: $icon.attr("claim_point"),
    claim_time: ukShortTimeStamp(new Date()),
  });
}

function historyCancelReceipt($icon) {
  return fixedIconReceipt($icon, "cancel", "printCancel", { cancel_time: usTimeStamp(new Date()) });
}

// ticket_time is the draw's end and draw_time the ticket's time, both as
// the clock times the history shows under "Draw Time" and "Ticket Time".
function reprintHistoryTicket(ticketId) {
  const row = historyRowOf(ticketId);
  if (!row) return;
  const record = {
    terminal_name: localStorage.getItem("user_name"),
    game_id: row.game_id,
    ticket_id: row.game_no,
    ticket_time: localClockTime(row.end_time),
    draw_time: localClockTime(row.ticket_date_time),
    total_point: row.play_balance,
    table_data: receiptTablePairs(row.bid_placed),
  };
  printReceipt("reprint", record, {
    quoted: true,
    preference: "printTicket",
    onSuccess: (reply) => console.log(reply),
  });
}
