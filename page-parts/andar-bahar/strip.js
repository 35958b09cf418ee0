// The strip of the last results, latest draw first.

var gameHistoryData;

async function get_last_50_results() {
  try {
    const response = await bareCall("andarbahar", "get_last_50_results");
    if (!response.ok) {
      showNoInternet();
      return;
    }
    const envelope = await response.json();
    if (Array.isArray(envelope?.extras) && envelope.extras.length > 0) gameHistoryData = envelope.extras;
  } catch (error) {
    console.error("Error fetching last results:", error);
  }
  drawResultStrip();
}

function stripTime(dateTime) {
  return new Date(dateTime).toLocaleTimeString("en-US", {
    hour: "2-digit",
    minute: "2-digit",
    second: "2-digit",
    hourCycle: "h23",
  });
}

function drawResultStrip() {
  const $area = $(".scroll-container").empty();
  (gameHistoryData || []).forEach((row, index) => {
    const result = row?.result || {};
    const first = index === 0 ? " firstColumn" : "";
    const cell = (className, text) => $("<div>").addClass(className + first).text(text);
    $("<div>")
      .addClass("dataColumn")
      .append(
        cell("firstrow", stripTime(row?.end_time)),
        cell("outlined-white", result.andar),
        cell("outlined-text", result.bahar),
        cell("outlined-white", String(result.andar) + String(result.bahar)),
      )
      .appendTo($area);
  });
}

// The mouse wheel scrolls the strip sideways only.
function scrollHorizontally(event) {
  event.preventDefault();
  event.currentTarget.scrollLeft += event.deltaY;
}
