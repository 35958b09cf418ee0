// Balance sync and game permission.

// Balance of the last balance answer, kept for the bet check.
var localBalanceApi = 0;

// Balance requests whose answer is stored: how many were sent, the number of
// the newest answer stored, how many are out and when the last was sent. A
// bid answer reads them to tell whether the stored balance may already hold
// its stake (balanceAskedSince); an answer older than one already stored is
// stale and is not stored.
const balanceAsks = { sent: 0, stored: 0, open: 0, lastSentAt: undefined };

// mode "bet_place" renews only the kept server balance; the default mode
// also stores and shows it; "net_of_board" stores it and, on pages whose
// shown balance is net of the board, shows it less stakesOnBoard() as the
// board stands when the answer arrives.
function sync_balance(mode = "not_bet_place", stakesOnBoard) {
  const userName = localStorage.getItem("user_name") ?? "";
  const stores = !(PAGE_PROFILE.keepsServerBalance && mode === "bet_place");
  const ask = stores ? ++balanceAsks.sent : 0;
  if (stores) {
    balanceAsks.open += 1;
    balanceAsks.lastSentAt = Date.now();
  }
  const settled = () => {
    if (stores) balanceAsks.open -= 1;
  };
  formCall("counter", "fetch_balance", { username: userName }).then(
    (envelope) => {
      settled();
      const record = firstRecord(envelope);
      if (!record) return;
      if (PAGE_PROFILE.keepsServerBalance) localBalanceApi = record.balance;
      if (!stores || ask < balanceAsks.stored) return;
      balanceAsks.stored = ask;
      localStorage.setItem("balance", record.balance);
      const netOfBoard = mode === "net_of_board" && PAGE_PROFILE.shownBalanceNetOfBoard && stakesOnBoard;
      $(PAGE_PROFILE.balanceBox).text(netOfBoard ? balanceLessStakes(record.balance, stakesOnBoard()) : record.balance);
    },
    () => {
      settled();
      showNoInternet();
    },
  );
}

// Whether a balance request to be stored was sent at or after sentAt, or
// is still out: the stored balance may then hold a stake booked since, or
// be replaced by a figure from before it.
function balanceAskedSince(sentAt) {
  return balanceAsks.open > 0 || (balanceAsks.lastSentAt !== undefined && balanceAsks.lastSentAt >= sentAt);
}

// The balance as the server sent it when nothing is staked, so its form is
// kept; else the number less the stakes.
function balanceLessStakes(balance, stakes) {
  return stakes > 0 ? Number(balance) - stakes : balance;
}

// Resolves with the whole envelope of the grant query, whatever its status.
function checkGamePermission(userName, gameName) {
  return formCall(PAGE_PROFILE.permissionFamily, "get_game_granted", {
    user_name: userName,
    game: gameName,
  }).catch((statusText) => {
    console.error("Game permission request failed:", statusText);
    throw statusText;
  });
}
