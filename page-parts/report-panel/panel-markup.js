// The report panel's markup, built once into the page's empty .reportPage.
// The pictures are given relative to the page; every game page sits one
// folder below the root, so one path serves the three pages.
const REPORT_PICTURES = Object.freeze({
  background: "../Andarbahar/Assets/reportpage/reportbg.png",
  tab: "../Andarbahar/Assets/reportpage/headerbg.png",
  button: "../Andarbahar/Assets/reportpage/GreenDiv.png",
  cross: "../Andarbahar/Assets/login/cross-icon2.png",
});

const REPORT_TABS = [
  ["game-history", "Game History"],
  ["report", "Report"],
  ["result", "Result"],
  ["logdata", "Log Data"],
];

const HISTORY_HEADERS = [
  "Barcode", "Ticket Time", "Game No.", "Draw Time", "Play Point", "Win Point", "Claim Point",
  "Result", "Multiply", "Claim", "Cancel", "Print", "Details",
];

const REPORT_GAME_TYPES = [
  ["all", "All"],
  ["game_history_andar_bahar", "Andar Bahar"],
  ["game_history", "Lucky Card"],
  ["game_history_sixteen_card", "16 Card"],
];

const REPORT_PRESETS = [
  ["to_day", "Today"],
  ["yester_day", "Yesterday"],
  ["this_week", "This Week"],
  ["last_week", "Last Week"],
  ["this_month", "This Month"],
  ["last_month", "Last Month"],
];

const LOG_HEADERS = [
  ["game-barcode", "Barcode"],
  ["game-name", "Game"],
  ["start-point", "Start Point"],
  ["point-plus", "Point   +"],
  ["point-minus", "Point   -"],
  ["end-point", "End Point"],
  ["game-time", "Time"],
  ["game-type", "Type"],
];

// A button drawn as the green plate with its text over it. Actions given as
// onclick stand in the markup, where the draw-end click suspension of the
// Andar Bahar page finds them.
function reportPlateButton(attributes, label, textClass) {
  return buildElement("div", attributes, [
    buildElement("img", { src: REPORT_PICTURES.button, alt: "" }),
    buildElement("span", { class: textClass }, [label]),
  ]);
}

function tableHeaderRow(cells) {
  return buildElement("thead", {}, [
    buildElement("tr", {}, cells.map(([cls, text]) => buildElement("th", { class: cls }, [text]))),
  ]);
}

function reportDateSelects(classes, ids = {}) {
  return classes.map((cls) => buildElement("select", { class: cls, id: ids[cls] }));
}

function historySection() {
  return buildElement("div", { class: "game-history-data data-section" }, [
    buildElement("div", { class: "history-table-container" }, [
      buildElement("table", { class: "game-history-table" }, [
        tableHeaderRow(HISTORY_HEADERS.map((text) => [null, text])),
        buildElement("tbody", { id: "gameHistoryTable" }),
      ]),
    ]),
    buildElement("div", { class: "history-buttons" }, [
      reportPlateButton({ class: "all-ticket history-button" }, "All Ticket", "history-button-text"),
      reportPlateButton({ id: "allClaimButton", class: "history-button" }, "All Claim", "history-button-text"),
    ]),
  ]);
}

function reportSection() {
  return buildElement("div", { class: "report-data data-section" }, [
    buildElement("div", { class: "date-filters" }, [
      ...reportDateSelects(["from-year", "from-month", "from-date"]),
      buildElement("b", { class: "date-filter-to" }, ["To"]),
      ...reportDateSelects(["to-year", "to-month", "to-date"]),
      buildElement(
        "select",
        { class: "game_type" },
        REPORT_GAME_TYPES.map(([value, text], i) => buildElement("option", { value, selected: i === 0 ? "" : null }, [text])),
      ),
      reportPlateButton({ class: "show-data", onclick: "onReportShowClick()" }, "Show", "show-data-text"),
    ]),
    buildElement("div", { class: "report-table-container" }, [
      buildElement("table", { class: "report-table" }, [
        tableHeaderRow(["Date", "Sale", "Claim", "Commi", "Bonus", "NTP"].map((text) => [null, text])),
        buildElement("tbody", { id: "GameReportTable" }),
      ]),
    ]),
    buildElement("div", { id: "reportSum", class: "total-report" }, [
      reportTotalRow("18-03-2025", "21-03-2025", ["24", "0", "0.96", "0", "23.04"]),
    ]),
    buildElement("div", { class: "report-buttons" }, [
      ...REPORT_PRESETS.map(([id, label]) =>
        reportPlateButton({ class: "report-button", onclick: `onCustomizeDateButtonClick('${id}')` }, label, "overlay-text"),
      ),
      reportPlateButton({ id: "print_report", class: "report-button" }, "Print Report", "overlay-text"),
    ]),
  ]);
}

function resultSection() {
  return buildElement("div", { class: "result-data data-section" }, [
    buildElement("div", { class: "date-selectors" }, [
      ...reportDateSelects(["year-selector", "month-selector", "date-selector"], {
        "year-selector": "resultYear",
        "month-selector": "resultMonth",
        "date-selector": "resultDay",
      }),
      reportPlateButton({ class: "show-data", onclick: "onResultShowClick()" }, "Show", "show-data-text"),
    ]),
    buildElement("div", { class: "results-container" }, [
      buildElement("div", { id: "resultHistory", class: "results-list" }, [
        buildElement("div", { class: "result-item" }, [
          buildElement("span", { class: "res_time" }, ["12:15:06"]),
          buildElement("span", { class: "number" }, ["98"]),
          buildElement("span", { class: "card" }, ["N"]),
        ]),
      ]),
    ]),
  ]);
}

function logSection() {
  return buildElement("div", { class: "logdata-data data-section" }, [
    buildElement("table", { class: "game-table" }, [tableHeaderRow(LOG_HEADERS), buildElement("tbody", { id: "logDataTable" })]),
  ]);
}

function bidDetailsBox() {
  return [
    buildElement("img", { id: "bidModalClose", src: REPORT_PICTURES.cross, alt: "Close" }),
    buildElement("div", { id: "bidDetailsModal" }, [
      buildElement("table", { class: "bid-details-table" }, [
        tableHeaderRow(["Item", "Point", "Type"].map((text) => [null, text])),
        buildElement("tbody", { id: "showBidModal" }, [
          buildElement("tr", {}, ["13", "2", "Double"].map((text) => buildElement("td", {}, [text]))),
        ]),
      ]),
    ]),
  ];
}

function buildReportPanel(overlay) {
  overlay.replaceChildren(
    buildElement("div", { id: "report-background", class: "report-background" }, [
      buildElement("img", { class: "bg-report-image", src: REPORT_PICTURES.background, alt: "" }),
      buildElement("div", { class: "orange-bg" }),
      buildElement("div", { class: "report-close-btn" }, [
        buildElement("img", { class: "close-btn-img", src: REPORT_PICTURES.cross, alt: "Close" }),
      ]),
      buildElement(
        "div",
        { class: "tabs" },
        REPORT_TABS.map(([section, label]) =>
          buildElement("div", { class: "tab", "data-section": section }, [
            buildElement("img", { class: "headerText", src: REPORT_PICTURES.tab, alt: "" }),
            buildElement("span", { class: "tab-text" }, [label]),
          ]),
        ),
      ),
      buildElement("div", { class: "data-sections" }, [...bidDetailsBox(), historySection(), reportSection()]),
      resultSection(),
      logSection(),
    ]),
    buildElement("div", { class: "ReportClaimModal" }, [
      buildElement("img", { class: "ReportClaimModalCross", src: REPORT_PICTURES.cross, alt: "Close" }),
      buildElement("div", { class: "ReportClaimMessage" }),
    ]),
  );
}
