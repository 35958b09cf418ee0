// The Game History tab: the operator's tickets of the page's game with the
// claim, cancel, print and details icons of each row, and All Claim.

const CLAIMED_MARK = "\u2714\uFE0F";
const OPEN_MARK = "\u274C";
const PRINT_MARK = "\uD83D\uDDA8\uFE0F";
const DETAILS_MARK = "\u2261";

// The first history row of a ticket id; a number equals its decimal text.
function historyRowOf(ticketId) {
  if (!Array.isArray(gameHistory)) return undefined;
  return gameHistory.find((row) => String(row?.game_no) === String(ticketId));
}

function historyCell(children, attributes) {
  return buildElement("td", attributes, children);
}

// The Result and Multiply cells; a result text that is not JSON throws and
// stops the drawing at its row.
function historyResultCells(resultText) {
  const result = resultText ? reportResultOf(JSON.parse(resultText)) : null;
  if (showsCardResults()) {
    return [
      historyCell(result ? [reportCardFace(result, "history-face")] : []),
      historyCell([buildElement("span", { class: "icon-multiply" }, result ? [reportMultiplierPicture(result)] : [])]),
    ];
  }
  return [
    historyCell([result ? `${result.andar}${result.bahar}` : "N/A"]),
    historyCell([buildElement("span", { class: "icon-multiply" }, [result ? reportMultiplierText(result.x_val) : "N/A"])]),
  ];
}

function historyRow(row) {
  const claimed = row.claim_status === "claimed";
  const icon = (cls, attributes, mark) => historyCell([buildElement("span", { class: cls, ...attributes }, [mark])]);
  const ticket = { game_no: row.game_no, game_id: row.game_id, draw_time: row.ticket_date_time, play_point: row.play_balance };
  return buildElement("tr", {}, [
    historyCell([row.game_no]),
    historyCell([localClockTime(row.ticket_date_time)]),
    historyCell([row.game_id]),
    historyCell([localClockTime(row.end_time)]),
    historyCell([row.play_balance]),
    historyCell([row.won_balance]),
    historyCell([claimed ? row.won_balance : 0]),
    ...historyResultCells(row.result),
    icon("icon-claim", { ...ticket, claim_point: row.won_balance }, claimed ? CLAIMED_MARK : OPEN_MARK),
    icon("icon-cancel", ticket, row.status === "" ? CLAIMED_MARK : OPEN_MARK),
    icon("icon-print", { total_point: row.play_balance, ticket_id: row.game_no }, PRINT_MARK),
    icon("icon-menu", { game_no: row.game_no }, DETAILS_MARK),
  ]);
}

// Never rejects: the Andar Bahar REPORT button waits for it and then opens.
async function fetchGameHistory() {
  try {
    const envelope = await panelCall(PAGE_PROFILE.gameFamily, "get_game_history", { user_name: user_name });
    if (envelope === undefined) return;
    if (!Array.isArray(envelope?.extras)) throw new Error("answer without extras");
    if (envelope.extras.length === 0) return;
    gameHistory = envelope.extras;
    const table = document.getElementById("gameHistoryTable");
    table.replaceChildren();
    for (const row of gameHistory) table.append(historyRow(row));
  } catch (error) {
    console.error("Error Fetching game history", error);
  }
}

async function claimHistoryTicket($icon) {
  const claimReceipt = historyClaimReceipt($icon);
  try {
    const envelope = await panelCall(PAGE_PROFILE.gameFamily, "claim_ticket", {
      tiket_id: $icon.attr("game_no"),
      game_id: $icon.attr("game_id"),
    });
    if (envelope === undefined) return;
    const record = firstRecord(envelope);
    if (!record) {
      showReportMessage(String(envelope?.message ?? ""));
    } else {
      const won = parseInt(record.won_balance, 10);
      $icon.text(CLAIMED_MARK);
      if (won > 0) {
        showReportMessage(winText(won));
        sync_balance();
        claimReceipt.print();
      } else {
        showReportMessage("Better Luck Next Time !");
      }
    }
    fetchGameHistory();
  } catch (error) {
    console.error("Error claiming ticket:", error);
  }
}

async function claimAllHistoryTickets() {
  try {
    const envelope = await panelCall(PAGE_PROFILE.gameFamily, "claim_all_tickets", {
      user_name: localStorage.getItem("user_name"),
    });
    if (envelope === undefined) return;
    const won = parseInt(firstRecord(envelope)?.won_balance, 10);
    if (won > 0) {
      showReportMessage("Congratulation you won: " + won + " !");
      sync_balance();
    } else {
      showReportMessage(String(envelope?.message ?? ""));
    }
    fetchGameHistory();
  } catch (error) {
    console.error("Error claiming all tickets:", error);
  }
}

// Sent through jQuery as a JSON text; every failure reaches the console only.
function cancelHistoryTicket($icon) {
  const cancelReceipt = historyCancelReceipt($icon);
  $.ajax({
    url: serverUrl(PAGE_PROFILE.gameFamily, "cancele_bet"),
    type: "POST",
    contentType: "application/json",
    data: JSON.stringify({ tiket_id: $icon.attr("game_no"), game_id: $icon.attr("game_id") }),
    dataType: "json",
    success: (envelope) => {
      showReportMessage(String(envelope?.message ?? ""));
      if (!Array.isArray(envelope?.extras) || envelope.extras.length === 0) return;
      cancelReceipt.print();
      $icon.text(OPEN_MARK);
      sync_balance();
    },
    error: (_xhr, statusText, error) => console.error("Error cancelling ticket:", statusText, error),
  });
}

// Numbered keys first, by their number; the rest by the locale's order.
function compareBetKeys([a], [b]) {
  const numberOf = (key) => {
    const match = /^\d+/.exec(key);
    return match ? Number(match[0]) : null;
  };
  const [x, y] = [numberOf(a), numberOf(b)];
  if (x !== null && y !== null) return x - y;
  if (x !== null) return -1;
  if (y !== null) return 1;
  return a.localeCompare(b);
}

function showBidDetails(ticketId) {
  const body = document.getElementById("showBidModal");
  body.replaceChildren();
  const row = historyRowOf(ticketId);
  if (!row) return;
  const stakes = Object.entries(row.bid_placed ?? {}).filter(([, stake]) => Number(stake) > 0);
  for (const [key, stake] of stakes.sort(compareBetKeys)) {
    body.append(buildElement("tr", {}, [key, stake, "N"].map((text) => historyCell([text]))));
  }
  $("#bidDetailsModal, #bidModalClose").show();
}

function bindHistoryButtons() {
  $(document).on("click", ".icon-menu", function () {
    showBidDetails($(this).attr("game_no"));
  });
  $(document).on("click", "#bidModalClose", () => $("#bidDetailsModal, #bidModalClose").hide());
  $(document).on("click", "#allClaimButton", () => claimAllHistoryTickets());
}

function bindHistoryIcons() {
  $(document).on("click", ".icon-claim", function () {
    claimHistoryTicket($(this));
  });
  $(document).on("click", ".icon-cancel", function () {
    cancelHistoryTicket($(this));
  });
  $(document).on("click", ".icon-print", function () {
    reprintHistoryTicket($(this).attr("ticket_id"));
  });
}
