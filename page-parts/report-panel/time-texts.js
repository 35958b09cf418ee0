// Date and time texts of the report panel and its receipts, all local time.

const zeroPadTwo = (n) => String(n).padStart(2, "0");

// YYYY-MM-DD, the form in which the panel asks the server for days.
function formatDate(date) {
  return date.getFullYear() + "-" + zeroPadTwo(date.getMonth() + 1) + "-" + zeroPadTwo(date.getDate());
}

// A server date-time text as the hour and minute of the web view's default
// locale (11:36 AM in American English, 11:36 in British English).
function localClockTime(text) {
  return new Date(text).toLocaleTimeString([], { hour: "2-digit", minute: "2-digit" });
}

// YYYY-MM-DD HH:mm:ss on the 24-hour clock.
function reportTimeStamp(date) {
  const time = [date.getHours(), date.getMinutes(), date.getSeconds()].map(zeroPadTwo).join(":");
  return formatDate(date) + " " + time;
}

// Zero-pads a select's value to two characters; the empty day gives "00".
function selectedDate(yearSelect, monthSelect, daySelect) {
  const pad = (selector) => String($(selector).val() ?? "").padStart(2, "0");
  return $(yearSelect).val() + "-" + pad(monthSelect) + "-" + pad(daySelect);
}
