// The game page's Socket.IO connection to the game server.

const EVENT_CHANNEL_TOKEN = "__BREVANTEL_SOCKET_TOKEN__";

// Opened once, when the page script loads.
function openEventChannel() {
  return io(API_BASE, {
    transports: ["websocket"],
    reconnection: true,
    reconnectionAttempts: Infinity,
    reconnectionDelayMax: 5000,
    auth: { token: EVENT_CHANNEL_TOKEN },
    query: { group: "counter", unique_id: localStorage.getItem("user_name") ?? "" },
  });
}

// Stored balance plus (credit) or minus (anything else) the amount.
function applyFundTransfer(transfer) {
  const amount = parseInt(transfer && transfer.amount, 10);
  const stored = parseInt(localStorage.getItem("balance"), 10);
  if (Number.isNaN(amount) || Number.isNaN(stored)) {
    console.error("Fund transfer not applied, amount or stored balance is not a number:", transfer);
    sync_balance();
    return;
  }
  const balance = transfer.type === "credit" ? stored + amount : stored - amount;
  localStorage.setItem("balance", balance);
  $(PAGE_PROFILE.balanceBox).text(balance);
}

// Lowers the stored balance by an accepted bid's amount.
function debitStoredBalance(amountValue) {
  const amount = parseInt(amountValue, 10);
  const stored = parseInt(localStorage.getItem("balance"), 10);
  if (Number.isNaN(amount) || Number.isNaN(stored)) {
    console.error("Stored balance not lowered, amount or stored balance is not a number:", amountValue);
    return undefined;
  }
  localStorage.setItem("balance", stored - amount);
  return stored - amount;
}

// Registers the handlers, announces the operator and starts the heartbeat.
// page: the page's own parts the bid answers need (see bid-answers.js).
function startEventChannel(socket, userName, page) {
  socket.on("bidd_success", (answer) => handleBidAccepted(answer, page));
  socket.on("bid_failed", (answer) => handleBidRefused(answer, page));
  socket.on("fund_transfer", applyFundTransfer);
  watchChannelLoss(socket, page);
  socket.emit("manual_connect", { user_id: userName });
  pageTimers.every(1000, () => socket.emit("heartbeat", userName));
  socket.on("server_error", (error) => messageShow(String(error && error.message), 1000));
}

// A lost connection takes the answers of its bids with it: their snapshots
// are dropped, and once the channel is back the balance is synced, so the
// operator sees what the server booked.
function watchChannelLoss(socket, page) {
  let lost = false;
  socket.on("disconnect", () => {
    lost = true;
    pendingBids.dropAll("the event channel was lost");
  });
  socket.on("connect", () => {
    if (!lost) return;
    lost = false;
    syncBalanceNetOfBoard(page);
  });
}
