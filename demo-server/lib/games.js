// The three games the demo server runs: their path families, clocks, boards,
// bid events and result shapes.
import {
  PAYOUT,
  andarBaharWin,
  cardWin,
  isAndarBaharResult,
  isCardResult,
  randomAndarBaharResult,
  randomCardResult,
} from "./results.js";

const DIGIT_KEYS = Array.from({ length: 100 }, (_, i) => String(i).padStart(2, "0"));
const SIDE_KEYS = [..."0123456789"].flatMap((d) => [`A_${d}`]).concat([..."0123456789"].map((d) => `B_${d}`));
const SUIT_ORDER = ["H", "S", "D", "C"];

function cardKeys(faces) {
  return faces.flatMap((face) => SUIT_ORDER.map((suit) => face + suit));
}

const CARD_FACES_12 = ["J", "Q", "K"];
const CARD_FACES_16 = ["A", "J", "Q", "K"];

export const GAMES = {
  andarbahar: {
    family: "andarbahar",
    logName: "andar-bahar",
    permission: "andar_bahar",
    reportType: "game_history_andar_bahar",
    bidEvent: "bid_placed_andar_bahar",
    gameType: "andar-bahar",
    drawSeconds: 150,
    // Bids are refused and the result is published this many seconds before the draw.
    closeSeconds: 3,
    firstDrawId: 250001,
    betKeys: [...DIGIT_KEYS, ...SIDE_KEYS],
    minimumBid: 10,
    randomResult: randomAndarBaharResult,
    isResult: isAndarBaharResult,
    win: andarBaharWin,
  },
  lucky_card: {
    family: "lucky_card",
    logName: "lucky-card-12",
    permission: "lucky_card_12",
    reportType: "game_history",
    bidEvent: "bid_placed",
    gameType: "lucky_card_timer",
    drawSeconds: 100,
    closeSeconds: 12,
    firstDrawId: 120001,
    betKeys: cardKeys(CARD_FACES_12),
    minimumBid: 1,
    randomResult: () => randomCardResult(CARD_FACES_12),
    isResult: (r) => isCardResult(r, CARD_FACES_12),
    win: (bids, result) => cardWin(bids, result, PAYOUT.card_12),
  },
  lucky_card_timer_16: {
    family: "lucky_card_timer_16",
    logName: "lucky-card-16",
    permission: "lucky_card_16",
    reportType: "game_history_sixteen_card",
    bidEvent: "bid_placed_lct_16",
    gameType: "lucky_card_16",
    drawSeconds: 100,
    closeSeconds: 12,
    firstDrawId: 160001,
    betKeys: cardKeys(CARD_FACES_16),
    minimumBid: 1,
    randomResult: () => randomCardResult(CARD_FACES_16),
    isResult: (r) => isCardResult(r, CARD_FACES_16),
    win: (bids, result) => cardWin(bids, result, PAYOUT.card_16),
  },
};

export const GAME_FAMILIES = Object.keys(GAMES);

export function gameByPermission(permission) {
  return Object.values(GAMES).find((g) => g.permission === permission);
}

export function gameByBidEvent(event) {
  return Object.values(GAMES).find((g) => g.bidEvent === event);
}
