// Reads the leading whole number of a text (or a number) the way the pages
// keep stakes and balances in their elements; anything without one is 0.
function readWholeNumber(value) {
  const parsed = parseInt(value, 10);
  return Number.isNaN(parsed) ? 0 : parsed;
}

