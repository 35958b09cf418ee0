// Balance sync and game permission.

// Balance of the last balance answer, kept for the bet check.
var localBalanceApi = 0;

// mode "bet_place" renews only the kept server balance; the default mode
// also stores and shows it.
function sync_balance(mode = "not_bet_place") {
  const userName = localStorage.getItem("user_name") ?? "";
  formCall("counter", "fetch_balance", { username: userName }).then(
    (envelope) => {
      const record = firstRecord(envelope);
      if (!record) return;
      if (PAGE_PROFILE.keepsServerBalance) localBalanceApi = record.balance;
      if (PAGE_PROFILE.keepsServerBalance && mode === "bet_place") return;
      localStorage.setItem("balance", record.balance);
      $(PAGE_PROFILE.balanceBox).text(record.balance);
    },
    () => showNoInternet(),
  );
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
