// The Report tab: the daily report of a range of days with its presets,
// custom range, day rows and totals, and the date selects that the Result
// tab shares.

const REPORT_MONTH_NAMES = [
  "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE",
  "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER",
];
const FIRST_REPORT_YEAR = 2020;

const reportDecimals = (value) => Number(value).toFixed(2);

// The range cell is narrow for two dates: each date is kept whole, so a
// line breaks only between them.
function reportRangeCell(startDate, endDate) {
  const day = (date) => buildElement("span", { class: "report-day" }, [date]);
  return buildElement("div", { class: "total-report-cell date" }, [day(startDate), " - ", day(endDate)]);
}

function reportTotalRow(startDate, endDate, totals) {
  return buildElement("div", { class: "total-report-row" }, [
    reportRangeCell(startDate, endDate),
    ...totals.map((text) => buildElement("div", { class: "total-report-cell" }, [text])),
  ]);
}

const REPORT_NOT_LOADED = "The report could not be loaded. Please try again.";

// [day row, [sale, claim, commission]] per day, or undefined unless the
// days are a list whose figures all read as numbers (numbers or numeric
// texts both come).
function readReportDays(extras) {
  if (!Array.isArray(extras)) return undefined;
  const days = extras.map((day) => [day, [day?.play_balance, day?.won_balance, day?.commission].map(Number)]);
  return days.every(([, figures]) => figures.every(Number.isFinite)) ? days : undefined;
}

function drawGameReport(startDate, endDate, days) {
  const table = document.getElementById("GameReportTable");
  table.replaceChildren();
  const sums = { sale: 0, claim: 0, commission: 0, ntp: 0 };
  for (const [day, [sale, claim, commission]] of days) {
    const ntp = sale - claim - commission;
    sums.sale += sale;
    sums.claim += claim;
    sums.commission += commission;
    sums.ntp += ntp;
    const texts = [day.day, day.play_balance, day.won_balance, reportDecimals(commission), 0, reportDecimals(ntp)];
    table.append(buildElement("tr", {}, texts.map((text) => buildElement("td", {}, [text]))));
  }
  const totals = [sums.sale, sums.claim, sums.commission, 0, sums.ntp].map(reportDecimals);
  document.getElementById("reportSum").replaceChildren(reportTotalRow(startDate, endDate, totals));
  const [sale, claim, commission, bonus, ntp] = totals;
  reportDetails = { sale, claim, commission, bonus, ntp, range: startDate + " - " + endDate };
}

// Counts the report requests: an answer is used only while its request is
// the latest, so one that comes back after a later request was sent (the
// tab's own and a preset's answered out of order) is neither drawn nor printed.
let latestReportRequest = 0;

// Only a successful answer whose days all read as figures is drawn. A
// refusal (such as a day 00 from Show), an unreadable answer or a failed
// request keeps the report drawn last, which is what Print Report prints,
// and says why in the message box. Never rejects.
async function fetchGameReport(userName, startDate, endDate, gameType) {
  const request = ++latestReportRequest;
  let envelope;
  try {
    envelope = await panelCall("andarbahar", "get_game_report", {
      user_name: userName,
      start_date: startDate,
      end_date: endDate,
      game_type: gameType,
    });
  } catch (error) {
    console.error("Error fetching game report:", error);
    if (request === latestReportRequest) showReportMessage(REPORT_NOT_LOADED);
    return;
  }
  if (envelope === undefined || request !== latestReportRequest) return;
  if (envelope?.status !== "success") {
    const message = typeof envelope?.message === "string" ? envelope.message.trim() : "";
    showReportMessage(message || REPORT_NOT_LOADED);
    return;
  }
  const days = readReportDays(envelope.extras);
  if (!days) {
    console.error("Game report answer without readable days:", envelope);
    showReportMessage(REPORT_NOT_LOADED);
    return;
  }
  drawGameReport(startDate, endDate, days);
}

// [first day, last day] of a preset, counted from the local date `now`.
function presetRange(id, now) {
  const [y, m, d] = [now.getFullYear(), now.getMonth(), now.getDate()];
  const day = (offset) => new Date(y, m, d + offset);
  const sunday = d - now.getDay();
  switch (id) {
    case "to_day":
      return [day(0), day(0)];
    case "yester_day":
      return [day(-1), day(-1)];
    case "this_week":
      return [new Date(y, m, sunday), day(0)];
    case "last_week":
      return [new Date(y, m, sunday - 7), new Date(y, m, sunday - 1)];
    case "this_month":
      return [new Date(y, m, 1), day(0)];
    case "last_month":
      return [new Date(y, m - 1, 1), new Date(y, m, 0)];
    default:
      return undefined;
  }
}

function onCustomizeDateButtonClick(id) {
  const range = presetRange(id, new Date());
  if (!range) return;
  fetchGameReport(user_name, formatDate(range[0]), formatDate(range[1]), $(".game_type").val());
}

// The panel sends the range as chosen, without comparing the two dates.
function onReportShowClick() {
  fetchGameReport(
    user_name,
    selectedDate(".from-year", ".from-month", ".from-date"),
    selectedDate(".to-year", ".to-month", ".to-date"),
    $(".game_type").val(),
  );
}

function fillSelectOptions(select, options, selectedValue) {
  select.replaceChildren(
    ...options.map(([value, text]) =>
      buildElement("option", { value, selected: String(value) === String(selectedValue) ? "" : null }, [text]),
    ),
  );
}

function populateYearMonthSelectors(yearSelector, monthSelector) {
  const now = new Date();
  const years = [];
  for (let year = FIRST_REPORT_YEAR; year <= now.getFullYear(); year++) years.push([year, year]);
  $(yearSelector).each((_, select) => fillSelectOptions(select, years, now.getFullYear()));
  const months = REPORT_MONTH_NAMES.map((name, i) => [i + 1, name]);
  $(monthSelector).each((_, select) => fillSelectOptions(select, months, now.getMonth() + 1));
}

// The empty first option shows when the month lacks today's day.
function updateDates(yearSelector, monthSelector, dateSelector) {
  const year = Number($(yearSelector).val());
  const month = Number($(monthSelector).val());
  const dayCount = new Date(year, month, 0).getDate();
  const days = [["", ""]];
  for (let d = 1; d <= dayCount; d++) days.push([d, d]);
  $(dateSelector).each((_, select) => fillSelectOptions(select, days, new Date().getDate()));
}

function fillDateGroup(yearSelector, monthSelector, dateSelector) {
  populateYearMonthSelectors(yearSelector, monthSelector);
  updateDates(yearSelector, monthSelector, dateSelector);
  $(`${yearSelector}, ${monthSelector}`).on("change", () => updateDates(yearSelector, monthSelector, dateSelector));
}

function fillDateSelects() {
  fillDateGroup(".from-year", ".from-month", ".from-date");
  fillDateGroup(".to-year", ".to-month", ".to-date");
  fillDateGroup("#resultYear", "#resultMonth", "#resultDay");
}
