// Date texts as the pages read them.

export function isoText(ms) {
  return new Date(ms).toISOString();
}

// "YYYY-MM-DD" of the server's local day.
export function localDayText(ms) {
  const d = new Date(ms);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
}

// Accepts only real calendar days written as "YYYY-MM-DD".
export function isDayText(text) {
  if (typeof text !== "string" || !/^\d{4}-\d{2}-\d{2}$/.test(text)) return false;
  const [y, m, d] = text.split("-").map(Number);
  const date = new Date(y, m - 1, d);
  return date.getFullYear() === y && date.getMonth() === m - 1 && date.getDate() === d;
}

function pad(n) {
  return String(n).padStart(2, "0");
}
