// The three game tiles and the close icon. A tile moves only when the server
// grants the game; every move first lets the answers of waiting bids come
// (page-leave.js).
function bindGameSwitcher() {
  for (const tile of PAGE_PROFILE.switcherTiles) {
    $("#" + tile.id).on("click", () => {
      const userName = localStorage.getItem("user_name") ?? "";
      checkGamePermission(userName, tile.permission).then(
        (envelope) => {
          const answer = firstRecord(envelope);
          if (answer && answer.isGranted) leaveGamePage(() => (location.href = tile.target));
          else messageShow("Contact Admin", 1000);
        },
        () => showNoInternet(),
      );
    });
  }
  // Back to the login page, keeping the session.
  $(".close_window").on("click", () => leaveGamePage(() => (location.href = "../index.html")));
}
