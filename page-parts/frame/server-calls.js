// The three forms in which the pages call the game server. Every caller
// reads the answer envelope itself.

function serverUrl(family, endpoint) {
  return String(API_BASE).replace(/\/+$/, "") + "/" + family + "/" + endpoint;
}

// Form call: urlencoded POST through jQuery, the answer parsed as JSON.
// Rejects with jQuery's status text ("error", "parsererror", ...).
function formCall(family, endpoint, data) {
  return new Promise((resolve, reject) => {
    $.ajax({
      url: serverUrl(family, endpoint),
      type: "POST",
      data: data,
      dataType: "json",
      success: (envelope) => resolve(envelope),
      error: (_xhr, statusText) => reject(statusText || "error"),
    });
  });
}

// JSON call: the caller tests response.ok before reading the body.
function jsonCall(family, endpoint, body) {
  return fetch(serverUrl(family, endpoint), {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
}

// Bare call: a POST without body or content type; signal may give it up.
function bareCall(family, endpoint, signal) {
  return fetch(serverUrl(family, endpoint), { method: "POST", signal: signal });
}

// Element 0 of an envelope's extras, or undefined when there is none.
function firstRecord(envelope) {
  const extras = envelope && envelope.extras;
  return Array.isArray(extras) && extras.length > 0 ? extras[0] : undefined;
}
