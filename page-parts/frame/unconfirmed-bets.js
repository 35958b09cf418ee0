// Bids given up without an answer (their draw ended, the channel was lost,
// the answer was overdue, the page was left): the server may have booked
// them, so each is named to the operator until they close the notice. The
// list is kept in local storage, so the notice comes back on every game page
// that starts while entries remain, after a move or a reload.
//
// Entry: { gameId, ticketId (null where bids carry none), total, page (the
// page's receipt game name), at (ISO time), reason }.

const UNCONFIRMED_BETS_KEY = "unconfirmed_bets";

// The games' names as the operator knows them, by the page's receipt game name.
const UNCONFIRMED_BET_GAMES = { andar_bahar: "Andar Bahar", lucky_card: "Lucky Card 12", sixteen_card: "Lucky Card 16" };

function readUnconfirmedBets() {
  const text = localStorage.getItem(UNCONFIRMED_BETS_KEY);
  if (text === null) return [];
  try {
    const entries = JSON.parse(text);
    if (Array.isArray(entries)) return entries.filter((entry) => entry !== null && typeof entry === "object");
  } catch {
    // Set aside below.
  }
  // Set aside rather than lost, so that new entries can be stored.
  console.error("Unreadable list of unconfirmed bets, set aside under " + UNCONFIRMED_BETS_KEY + "_unreadable:", text);
  localStorage.setItem(UNCONFIRMED_BETS_KEY + "_unreadable", text);
  localStorage.removeItem(UNCONFIRMED_BETS_KEY);
  return [];
}

function rememberUnconfirmedBets(bids, reason) {
  const entries = readUnconfirmedBets();
  const at = new Date().toISOString();
  for (const bid of bids) {
    entries.push({ gameId: bid.gameId, ticketId: bid.ticketId ?? null, total: bid.total, page: PAGE_PROFILE.receiptGameName, at, reason });
  }
  localStorage.setItem(UNCONFIRMED_BETS_KEY, JSON.stringify(entries));
  showUnconfirmedBets(entries);
}

// "Lucky Card 12, draw 123, ticket AB12CD34EF: 50 points"
function unconfirmedBetText(entry) {
  const game = UNCONFIRMED_BET_GAMES[entry.page] ?? String(entry.page ?? "Game");
  const ticket = entry.ticketId ? ", ticket " + entry.ticketId : "";
  return game + ", draw " + entry.gameId + ticket + ": " + entry.total + " points";
}

function showUnconfirmedBets(entries = readUnconfirmedBets()) {
  $("#unconfirmedBets").remove();
  if (entries.length === 0) return;
  const $notice = $('<div id="unconfirmedBets" class="bet-notice unconfirmed-bets" role="alert">');
  $notice.append($('<div class="bet-notice-title">').text("No confirmation came for these bets"));
  const $list = $('<ul class="unconfirmed-bet-list">');
  for (const entry of entries) {
    $list.append(
      $('<li class="unconfirmed-bet">')
        .attr({ "data-game-id": String(entry.gameId ?? ""), "data-ticket-id": entry.ticketId ? String(entry.ticketId) : "", "data-total": String(entry.total ?? "") })
        .text(unconfirmedBetText(entry)),
    );
  }
  $notice.append($list);
  $notice.append(
    $('<p class="bet-notice-advice">').text("They may have been booked without a receipt. Check Game History, where Print reprints the receipt."),
  );
  const $close = $('<button type="button" class="bet-notice-close">').text("Close");
  $close.on("click", () => {
    localStorage.removeItem(UNCONFIRMED_BETS_KEY);
    $notice.remove();
  });
  $notice.append($close);
  $("body").append($notice);
}

pendingBids.onGivenUp = rememberUnconfirmedBets;
$(() => showUnconfirmedBets());
