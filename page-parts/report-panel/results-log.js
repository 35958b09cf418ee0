// The Result tab (the draws of one day) and the Log Data tab (the point log).

function resultItemParts(result) {
  if (showsCardResults()) {
    return [
      buildElement("div", { class: "result-face" }, result ? [reportCardFace(result, "result-face-text")] : []),
      buildElement("div", {}, [buildElement("span", { class: "icon-multiply" }, result ? [reportMultiplierPicture(result)] : [])]),
    ];
  }
  return [
    buildElement("span", { class: "number" }, [result ? `${result.andar}${result.bahar}` : "N/A"]),
    buildElement("span", { class: "card" }, [result ? reportMultiplierText(result.x_val) : "N/A"]),
  ];
}

// Never rejects; a failed request keeps the list as it was.
async function fetchResult(day) {
  try {
    const envelope = await panelCall(PAGE_PROFILE.gameFamily, "get_all_results", { day: day });
    if (envelope === undefined) return;
    const list = document.getElementById("resultHistory");
    list.replaceChildren();
    if (!Array.isArray(envelope?.extras)) throw new Error("answer without a list of results");
    for (const draw of envelope.extras) {
      list.append(
        buildElement("div", { class: "result-item" }, [
          buildElement("span", { class: "res_time" }, [localClockTime(draw.end_time)]),
          ...resultItemParts(reportResultOf(draw.result)),
        ]),
      );
    }
  } catch (error) {
    console.error("Error fetching results:", error);
  }
}

function onResultShowClick() {
  fetchResult(selectedDate("#resultYear", "#resultMonth", "#resultDay"));
}

// Missing, null, empty, false and the number 0 all show the fallback.
const logFallback = (value, fallback) => (value ? value : fallback);

function logGameTitle(game) {
  if (!game) return "N/A";
  return String(game)
    .split("-")
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1))
    .join(" ");
}

// The clock time as the server wrote it, between the "T" and the ".".
// A date_time without "T" throws and stops the drawing at its row.
function logClockTime(dateTime) {
  return dateTime.split("T")[1].split(".")[0];
}

function pointLogRow(entry) {
  const cells = [
    ["game-barcode", logFallback(entry.ticket_id, "N/A")],
    ["game-name", logGameTitle(entry.game)],
    ["start-point", logFallback(entry.start_point, "0.00")],
    ["point-plus", logFallback(entry.point_p, "0.00")],
    ["point-minus", logFallback(entry.point_m, "0.00")],
    ["end-point", logFallback(entry.end_point, "0.00")],
    ["game-time", logClockTime(entry.date_time)],
    ["game-type", logFallback(entry.event, "N/A")],
  ];
  const colour = entry.event === "bet" ? "#C52327" : "#5ea758";
  return buildElement(
    "tr",
    { style: `background-color: ${colour}` },
    cells.map(([cls, text]) => buildElement("td", { class: cls }, [text])),
  );
}

async function fetchLogData() {
  try {
    const envelope = await panelCall(PAGE_PROFILE.gameFamily, "get_log_data", { user_name: user_name });
    if (envelope === undefined) return;
    if (!Array.isArray(envelope?.extras)) return;
    const table = document.getElementById("logDataTable");
    table.replaceChildren();
    for (const entry of envelope.extras) table.append(pointLogRow(entry));
  } catch (error) {
    console.error("Error fetching the point log:", error);
  }
}
