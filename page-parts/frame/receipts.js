// Receipt records: encoding, time stamps and the print call.

// Compact JSON in the record's member order, UTF-8, standard Base64 with
// padding; the quoted form adds one double quote on each side. Members left
// undefined are dropped and NaN becomes null, as JSON.stringify does.
function encodeReceipt(record, quoted) {
  const bytes = new TextEncoder().encode(JSON.stringify(record));
  let binary = "";
  for (const byte of bytes) binary += String.fromCharCode(byte);
  const base64 = btoa(binary);
  return quoted ? '"' + base64 + '"' : base64;
}

// MM/DD/YYYY, hh:mm:ss AM
function usTimeStamp(date) {
  return date.toLocaleString("en-US", {
    month: "2-digit",
    day: "2-digit",
    year: "numeric",
    hour: "2-digit",
    minute: "2-digit",
    second: "2-digit",
    hour12: true,
  });
}

// MM-DD-YYYY hh:mm:ss AM
function usDashedTimeStamp(date) {
  return usTimeStamp(date).replace(",", "").replace(/\//g, "-");
}

// DD/MM/YY hh:mm am
function ukShortTimeStamp(date) {
  return date
    .toLocaleString("en-GB", {
      day: "2-digit",
      month: "2-digit",
      year: "2-digit",
      hour: "2-digit",
      minute: "2-digit",
      hour12: true,
    })
    .replace(",", "");
}

// Pairs of [bet key with its first "_" made "-", stake as text] for every
// stake above 0, in the map's member order.
function receiptTablePairs(stakesByKey) {
  const pairs = [];
  for (const [key, stake] of Object.entries(stakesByKey || {})) {
    const points = readWholeNumber(stake);
    if (points > 0) pairs.push([key.replace("_", "-"), String(points)]);
  }
  return pairs;
}

function errorText(error) {
  if (typeof error === "string") return error;
  if (error && typeof error.message === "string") return error.message;
  return String(error);
}

function showPrintError(error) {
  confirm("Print receipt error: " + errorText(error), { title: "Receipt printer", kind: "warning" });
}

// Encodes the record, then prints it when its preference is exactly "true".
// options: quoted, preference (key or null), onSuccess, onError.
function printReceipt(kind, record, options) {
  printEncodedReceipt(kind, encodeReceipt(record, options.quoted), options);
}

// Prints a record encoded earlier (receipts fixed at a click and printed
// once the server has answered).
function printEncodedReceipt(kind, gameData, options) {
  if (options.preference && localStorage.getItem(options.preference) !== "true") return;
  invoke("print_recipt", {
    gameName: PAGE_PROFILE.receiptGameName,
    functionType: kind,
    gameData: gameData,
  }).then(
    (reply) => options.onSuccess && options.onSuccess(reply),
    (error) => (options.onError || showPrintError)(error),
  );
}
