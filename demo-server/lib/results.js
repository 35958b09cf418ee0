// Random draw results of the three games and what a stake on each bet key wins.
import { randomInt } from "node:crypto";

const ANDAR_BAHAR_MULTIPLIERS = weighted([["1x", 80], ["2x", 10], ["3x", 5], ["5x", 3], ["10x", 2]]);
const CARD_MULTIPLIERS = weighted([["1x", 70], ["2x", 12], ["3x", 8], ["5x", 5], ["10x", 3], ["20x", 2]]);

export const CARD_SUITS = ["spead", "dimond", "club", "heart"];
// The board's cell keys end in the suit's letter: JH is the jack of hearts.
const SUIT_LETTER = { heart: "H", spead: "S", dimond: "D", club: "C" };

// Points paid per point staked on a winning key, before the draw's multiplier.
export const PAYOUT = {
  jodi: 90,
  single_digit: 9,
  card_12: 10,
  card_16: 14,
};

function weighted(pairs) {
  const bag = [];
  for (const [value, weight] of pairs) for (let i = 0; i < weight; i++) bag.push(value);
  return bag;
}

function pick(list) {
  return list[randomInt(list.length)];
}

export function multiplierValue(text) {
  const n = Number.parseInt(String(text), 10);
  return Number.isInteger(n) && n > 0 ? n : 1;
}

export function randomAndarBaharResult() {
  return { andar: randomInt(10), bahar: randomInt(10), x_val: pick(ANDAR_BAHAR_MULTIPLIERS) };
}

export function randomCardResult(faces) {
  return { res_1: pick(faces), res_2: pick(CARD_SUITS), res_3: pick(CARD_MULTIPLIERS) };
}

export function isAndarBaharResult(r) {
  return r !== null && typeof r === "object" && isDigit(r.andar) && isDigit(r.bahar) && isMultiplier(r.x_val);
}

export function isCardResult(r, faces) {
  return (
    r !== null &&
    typeof r === "object" &&
    faces.includes(r.res_1) &&
    CARD_SUITS.includes(r.res_2) &&
    isMultiplier(r.res_3) &&
    multiplierValue(r.res_3) <= 20
  );
}

function isDigit(v) {
  return Number.isInteger(v) && v >= 0 && v <= 9;
}

function isMultiplier(v) {
  return typeof v === "string" && /^[1-9][0-9]*x$/.test(v);
}

// Winning keys of an Andar Bahar draw: the pair, the Andar digit and the Bahar digit.
export function andarBaharWin(bids, result) {
  const x = multiplierValue(result.x_val);
  const pair = `${result.andar}${result.bahar}`;
  return (
    stakeOf(bids, pair) * PAYOUT.jodi * x +
    stakeOf(bids, `A_${result.andar}`) * PAYOUT.single_digit * x +
    stakeOf(bids, `B_${result.bahar}`) * PAYOUT.single_digit * x
  );
}

export function cardWin(bids, result, payout) {
  const key = `${result.res_1}${SUIT_LETTER[result.res_2]}`;
  return stakeOf(bids, key) * payout * multiplierValue(result.res_3);
}

function stakeOf(bids, key) {
  const n = Number(bids[key] ?? 0);
  return Number.isFinite(n) ? n : 0;
}
