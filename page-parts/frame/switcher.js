// The three game tiles: a move is made only when the server grants the game.
function bindGameSwitcher() {
  for (const tile of PAGE_PROFILE.switcherTiles) {
    $("#" + tile.id).on("click", () => {
      const userName = localStorage.getItem("user_name") ?? "";
      checkGamePermission(userName, tile.permission).then(
        (envelope) => {
          const answer = firstRecord(envelope);
          if (answer && answer.isGranted) location.href = tile.target;
          else messageShow("Contact Admin", 1000);
        },
        () => showNoInternet(),
      );
    });
  }
}
