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
// handlers: onBidAccepted(event), onBidFailed(event).
function startEventChannel(socket, userName, handlers) {
  socket.on("bidd_success", handlers.onBidAccepted);
  socket.on("bid_failed", handlers.onBidFailed);
  socket.on("fund_transfer", applyFundTransfer);
  socket.emit("manual_connect", { user_id: userName });
  pageTimers.every(1000, () => socket.emit("heartbeat", userName));
  socket.on("server_error", (error) => messageShow(String(error && error.message), 1000));
}
