// The three game pages the counter plays in turn, and what the soak run
// needs to know of each: its family on the server, its page, when its
// board takes bets, how a board is staked, sent and cleared, and which
// result makes a staked key win.
import { readFileSync } from "node:fs";
import { pressPrint, stakeBox } from "../e2e/andar-bahar-steps.js";
import { CARD_PAGE_READY, pressBet, pressClear, stakeCard } from "../e2e/lucky-card-steps.js";

const EDITIONS = JSON.parse(readFileSync(new URL("../../page-parts/lucky-card/editions.json", import.meta.url), "utf8"));
const SUIT_WORDS = { H: "heart", S: "spead", D: "dimond", C: "club" };

const pick = (list) => list[Math.floor(Math.random() * list.length)];

// One to three different keys, each with a chip of `chips`.
function randomBoard(keys, chips) {
    const chosen = new Set();
    const count = 1 + Math.floor(Math.random() * 3);
    while (chosen.size < count) chosen.add(pick(keys));
    return [...chosen].map((key) => ({ key, chip: pick(chips) }));
}

const ANDAR_BAHAR = {
    name: "Andar Bahar",
    family: "andarbahar",
    receiptName: "andar_bahar",
    page: "/Andarbahar/game.html",
    // Seconds left: the page shows the server's draw time; it takes no
    // clicks in a draw's first 5 seconds, and sends an autoBet board at 6.
    timeLeft: "typeof timeLeft === 'undefined' ? null : timeLeft",
    drawId: "typeof gameDetails === 'undefined' || !gameDetails ? null : gameDetails.id ?? null",
    ready: "true",
    opensAfter: 6,
    lastBetLeft: 8,
    autoBetSentBelow: 0,
    readBoard: "readBoard()",
    randomBoard: () => randomBoard(Array.from({ length: 90 }, (_, i) => String(10 + i)), [10, 20, 50, 100]),
    stake: (session, { key, chip }, click) => stakeBox(session, chip, key, click),
    send: pressPrint,
    clear: (session, click) => click('[onclick="clearAllButton()"]'),
    claimButton: ".claim-picture",
    // The HTTP call the page makes in every draw: the balance, with every bet.
    askedEveryDraw: "/counter/fetch_balance",
    // A pair box "37" wins on Andar 3, Bahar 7.
    winningResult: (key) => /^\d\d$/.test(key) && { andar: Number(key[0]), bahar: Number(key[1]), x_val: "2x" },
};

// The card pages count TIMER down from the server's seconds left and close
// the betting at 20 (the autoBet board goes out then).
function cardGame(edition, { name, family, receiptName }) {
    const keys = edition.faces.flatMap((face) => edition.suits.map((suit) => face + suit));
    return {
        name,
        family,
        receiptName,
        page: edition.page,
        timeLeft: "typeof TIMER === 'undefined' ? null : TIMER",
        drawId: "typeof CURRENT_GAME_ID === 'undefined' || CURRENT_GAME_ID === '' ? null : CURRENT_GAME_ID",
        ready: CARD_PAGE_READY,
        opensAfter: 1,
        lastBetLeft: 24,
        autoBetSentBelow: 16,
        readBoard: "get_current_bids()",
        randomBoard: () => randomBoard(keys, [10, 50, 100]),
        stake: (session, { key, chip }, click) => stakeCard(session, chip, key, click),
        send: pressBet,
        clear: pressClear,
        claimButton: "#manual_claim_front_button",
        // Nothing goes over HTTP while betting; the next game at the draw's end.
        askedEveryDraw: `/${family}/get_current_game`,
        // A cell "JH" wins on the jack of hearts.
        winningResult: (key) => keys.includes(key) && { res_1: key[0], res_2: SUIT_WORDS[key[1]], res_3: "2x" },
    };
}

export const GAMES = [
    ANDAR_BAHAR,
    cardGame(EDITIONS.card12, { name: "12 cards", family: "lucky_card", receiptName: "lucky_card" }),
    cardGame(EDITIONS.card16, { name: "16 cards", family: "lucky_card_timer_16", receiptName: "sixteen_card" }),
];

export const gameOfFamily = (family) => GAMES.find((g) => g.family === family);

// Receipt program game names by family, for the receipt check.
export const RECEIPT_NAMES = Object.fromEntries(GAMES.map((g) => [g.family, g.receiptName]));
