// Balance sync and game permission.

// Balance of the last balance answer, kept for the bet check.
var localBalanceApi = 0;

// mode "bet_place" renews only the kept server balance; the default mode
// also stores and shows it; "net_of_board" stores it and, on pages whose
// shown balance is net of the board, shows it less stakesOnBoard() as the
// board stands when the answer arrives.
function sync_balance(mode = "not_bet_place", stakesOnBoard) {
  const userName = localStorage.getItem("user_name") ?? "";
  formCall("counter", "fetch_balance", { username: userName }).then(
    (envelope) => {
      const record = firstRecord(envelope);
      if (!record) return;
      if (PAGE_PROFILE.keepsServerBalance) localBalanceApi = record.balance;
      if (PAGE_PROFILE.keepsServerBalance && mode === "bet_place") return;
      localStorage.setItem("balance", record.balance);
      const netOfBoard = mode === "net_of_board" && PAGE_PROFILE.shownBalanceNetOfBoard && stakesOnBoard;
      $(PAGE_PROFILE.balanceBox).text(netOfBoard ? balanceLessStakes(record.balance, stakesOnBoard()) : record.balance);
    },
    () => showNoInternet(),
  );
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
