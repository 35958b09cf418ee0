// Checks a bid event's record against the board of its game and the
// operator whose channel sent it. Returns { error } or the booked board.
const STAKE_TEXT = /^(0|[1-9][0-9]{0,8})$/;

function stakesOf(game, bidds, asText) {
  if (bidds === null || typeof bidds !== "object" || Array.isArray(bidds)) return undefined;
  const keys = Object.keys(bidds);
  if (keys.length !== game.betKeys.length || !game.betKeys.every((k) => k in bidds)) return undefined;
  const stakes = {};
  for (const key of game.betKeys) {
    const value = bidds[key];
    if (asText ? typeof value !== "string" || !STAKE_TEXT.test(value) : !Number.isSafeInteger(value) || value < 0) {
      return undefined;
    }
    stakes[key] = Number(value);
  }
  return stakes;
}

// The Andar Bahar board sends its stakes as numbers, the card boards as texts.
export function readBid(game, bid, user) {
  if (bid === null || typeof bid !== "object") return { error: "Invalid bid" };
  if (bid.counter_name !== user.username) return { error: "Bid for another counter" };
  if (bid.game_type !== game.gameType) return { error: "Wrong game type" };
  if (typeof bid.game_id !== "number" && typeof bid.game_id !== "string") return { error: "Unknown game" };
  const isCard = game.family !== "andarbahar";
  if (isCard && bid.unique_id !== `counter${user.id}`) return { error: "Bid for another counter" };
  if (isCard && (typeof bid.ticket_id !== "string" || !/^[A-Z0-9]{6,16}$/.test(bid.ticket_id))) {
    return { error: "Invalid ticket id" };
  }
  if (isCard && (bid.bid_data === null || typeof bid.bid_data !== "object")) return { error: "Invalid bid" };
  const stakes = stakesOf(game, bid.bidds, isCard);
  if (!stakes) return { error: "Invalid board" };
  return { stakes, gameId: bid.game_id, ticketId: isCard ? bid.ticket_id : undefined };
}
