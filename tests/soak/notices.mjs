// The game pages' notice of unconfirmed bets (a bet whose answer never came):
// the counter reads its entries, then closes it as an operator does once
// they have checked Game History. The notice stays over every game page until
// closed, so each entry is read once: an entry seen again after its close
// means the close kept it.

// Returns {entries: [{gameId, ticketId, total}], stored: how many entries the
// page keeps in its stored list, closed: whether a close control was found
// and pressed}; no entries while the notice is hidden or not there (stored
// entries then are entries the operator is not shown).
const READ_AND_CLOSE = `
  const box = document.getElementById("unconfirmedBets");
  let stored = 0;
  try { stored = JSON.parse(localStorage.getItem("unconfirmed_bets") ?? "[]").length ?? 0; } catch { stored = -1; }
  if (!box || box.getClientRects().length === 0 || getComputedStyle(box).visibility === "hidden") return { entries: [], stored, closed: false };
  const entries = Array.from(box.querySelectorAll(".unconfirmed-bet")).map((e) => ({
    gameId: e.getAttribute("data-game-id") ?? "",
    ticketId: e.getAttribute("data-ticket-id") ?? "",
    total: e.getAttribute("data-total") ?? "",
  }));
  // The notice's own close control, not one of an entry's.
  const close = Array.from(box.querySelectorAll("button, [role=button], [data-close], .close"))
    .find((c) => !c.closest(".unconfirmed-bet"));
  if (close) close.click();
  return { entries, stored, closed: Boolean(close) };`;

// Every entry read in this run, each with the turn it was read in (`when`).
export const noticesRead = [];

export async function readNotice(session, when = "before the first turn") {
    const got = await session.execute(READ_AND_CLOSE);
    noticesRead.push(...got.entries.map((entry) => ({ ...entry, when })));
    return got;
}
