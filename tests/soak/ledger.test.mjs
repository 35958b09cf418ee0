// The receipt check of the soak run: a table of the ways a day's receipts can
// go wrong, each of which must be reported.
import { test } from "node:test";
import assert from "node:assert/strict";
import { checkClaimAndCancelReceipts, checkReceipts, lostWithoutToast } from "./ledger.mjs";

const ticket = (id, gameId, bids, family = "andarbahar") => ({
    ticket_id: id, family, game_id: gameId, bids,
    play_balance: Object.values(bids).reduce((s, v) => s + Number(v), 0),
});
const receipt = (id, gameId, table, kind = "bet_details", game = "andar_bahar") => ({
    args: [game, kind, `"${Buffer.from(JSON.stringify({
        ticket_id: id, game_id: gameId, table_data: table,
        total_point: table.reduce((s, [, v]) => s + Number(v), 0),
    })).toString("base64")}"`],
});

const TICKETS = [ticket("T1", 5, { 37: 10, A_3: 5, 12: 0 }), ticket("T2", 6, { 40: 20 })];
const GOOD = [receipt("T1", 5, [["A-3", "5"], ["37", "10"]]), receipt("T2", 6, [["40", "20"]])];

// [what, receipts, swallowed ticket ids, expected problem pattern or null]
const CASES = [
    ["every ticket printed once with its own board and draw", GOOD, [], null],
    ["claim receipts are not bet receipts", [...GOOD, receipt("T1", 5, [], "claim_details")], [], null],
    ["a ticket without a receipt", [GOOD[0]], [], /T2 \(draw 6\): no receipt and no notice naming it/],
    ["a ticket printed twice", [...GOOD, GOOD[1]], [], /T2 \(draw 6\): 2 bet receipts/],
    ["a receipt with the previous bid's board (a shifted answer)", [GOOD[0], receipt("T2", 6, [["A-3", "5"], ["37", "10"]])], [], /T2: receipt board \[37 10, A-3 5\], booked \[40 20\]/],
    ["a receipt naming another draw", [GOOD[0], receipt("T2", 5, [["40", "20"]])], [], /T2: receipt names draw 5, booked on draw 6/],
    ["a receipt for a ticket never booked", [...GOOD, receipt("T9", 6, [["40", "20"]])], [], /ticket T9, which the server never booked/],
    ["a swallowed answer's ticket neither printed nor on a notice", [GOOD[0]], ["T2"], /T2 \(draw 6\): no receipt and no notice/],
    ["a swallowed answer's ticket printed anyway", GOOD, ["T2"], /T2: printed although/],
];
for (const [what, calls, swallowed, expected] of CASES) {
    test(what, () => {
        const { problems, unaccounted } = checkReceipts({ tickets: TICKETS, calls, swallowed: new Set(swallowed) });
        const found = [...problems, ...unaccounted];
        if (expected === null) assert.deepEqual(found, []);
        else assert.ok(found.some((p) => expected.test(p)), found.join("\n"));
    });
}

// The unconfirmed-bets notice: a booked ticket without a receipt is
// accounted for by exactly one entry naming it (a card ticket by its id, an
// Andar Bahar one by draw and points, as the page cannot know its id).
const CARD = [ticket("C1", 120051, { JH: "10" }, "lucky_card"), ticket("C2", 120051, { QS: "50" }, "lucky_card_timer_16")];
const CARD_PRINTED = [receipt("C1", 120051, [["JH", "10"]], "bet_details", "lucky_card")];
const AB = [ticket("A1", 250007, { 37: 10 }), ticket("A2", 250007, { 41: 10 }), ticket("A3", 250008, { 40: 20 })];
const AB_PRINTED = [receipt("A1", 250007, [["37", "10"]]), receipt("A3", 250008, [["40", "20"]])];
const entry = (gameId, ticketId, total) => ({ gameId: String(gameId), ticketId, total: String(total) });
// [what, tickets, receipts, notice entries, expected problem pattern or null, entries naming no unprinted ticket]
const NOTICE_CASES = [
    ["a card ticket without a receipt, named by its ticket id", CARD, CARD_PRINTED, [entry(120051, "C2", 50)], null, 0],
    ["an Andar Bahar ticket without a receipt, named by its draw and points", AB, AB_PRINTED, [entry(250007, "", 10)], null, 0],
    ["the notice's entry missing", CARD, CARD_PRINTED, [], /C2 \(draw 120051\): no receipt and no notice naming it/, 0],
    ["an entry naming another card ticket", CARD, CARD_PRINTED, [entry(120051, "C9", 50)], /C2 \(draw 120051\): no receipt and no notice/, 1],
    ["an Andar Bahar entry of another draw", AB, AB_PRINTED, [entry(250008, "", 10)], /A2 \(draw 250007\): no receipt and no notice/, 1],
    ["an Andar Bahar entry of other points", AB, AB_PRINTED, [entry(250007, "", 20)], /A2 \(draw 250007\): no receipt and no notice/, 1],
    ["a card ticket named twice", CARD, CARD_PRINTED, [entry(120051, "C2", 50), entry(120051, "C2", 50)], /C2 \(draw 120051\): named by 2 notice entries/, 0],
    ["a printed card ticket also on the notice", CARD, CARD_PRINTED, [entry(120051, "C2", 50), entry(120051, "C1", 10)], /C1 \(draw 120051\): a receipt and a notice naming it/, 0],
    ["a receipt deleted: one entry cannot stand for two unprinted Andar Bahar tickets of one draw and points",
        [...AB, ticket("A4", 250007, { 12: 10 })], AB_PRINTED, [entry(250007, "", 10)], /A4 \(draw 250007\): no receipt and no notice/, 0],
    ["an entry for a bid the server never booked is reported, not failed", CARD, [...CARD_PRINTED, receipt("C2", 120051, [["QS", "50"]], "bet_details", "sixteen_card")],
        [entry(120051, "C7", 10)], null, 1],
];
for (const [what, tickets, calls, notices, expected, stray] of NOTICE_CASES) {
    test(what, () => {
        const { problems, unaccounted, strayNotices } = checkReceipts({ tickets, calls, notices });
        const found = [...problems, ...unaccounted];
        if (expected === null) assert.deepEqual(found, []);
        else assert.ok(found.some((p) => expected.test(p)), found.join("\n"));
        assert.equal(strayNotices.length, stray, strayNotices.join("\n"));
    });
}

// A day over the three games: the card games keep stakes as decimal texts,
// and draw ids of different games may be the same number.
const GAME_NAMES = { andarbahar: "andar_bahar", lucky_card: "lucky_card", lucky_card_timer_16: "sixteen_card" };
const DAY = [...TICKETS, ticket("C1", 5, { JH: "10", QS: "0" }, "lucky_card"), ticket("C2", 5, { AH: "50", KC: "10" }, "lucky_card_timer_16")];
const cardReceipt = (id, gameId, table, game) => receipt(id, gameId, table, "bet_details", game);
const DAY_GOOD = [...GOOD, cardReceipt("C1", 5, [["JH", "10"]], "lucky_card"), cardReceipt("C2", 5, [["AH", "50"], ["KC", "10"]], "sixteen_card")];

// [what, receipts, expected problem pattern or null]
const DAY_CASES = [
    ["every bid of the three games printed once under its own game", DAY_GOOD, null],
    ["a 16-card bid printed under the 12-card game's name", [...DAY_GOOD.slice(0, 3), cardReceipt("C2", 5, [["AH", "50"], ["KC", "10"]], "lucky_card")],
        /C2: receipt for game lucky_card/],
    ["a card receipt with the board of the other card game's bid", [...DAY_GOOD.slice(0, 3), cardReceipt("C2", 5, [["JH", "10"]], "sixteen_card")],
        /C2: receipt board \[JH 10\], booked \[AH 50, KC 10\]/],
];
for (const [what, calls, expected] of DAY_CASES) {
    test(what, () => {
        const { problems, byFamily } = checkReceipts({ tickets: DAY, calls, gameNames: GAME_NAMES });
        if (expected === null) {
            assert.deepEqual(problems, []);
            assert.deepEqual(byFamily, { andarbahar: { booked: 2, receipts: 2 }, lucky_card: { booked: 1, receipts: 1 }, lucky_card_timer_16: { booked: 1, receipts: 1 } });
        } else assert.ok(problems.some((p) => expected.test(p)), problems.join("\n"));
    });
}

const REFUSALS = [/^Offline - Bet Not Placed/, /^Bet Rejected/];
const bet = (family, drawId, board, toasts = []) => ({ family, drawId, board, toasts });
// [what, bet the counter sent, lost without a toast]
const SENT = [
    ["a booked card board (stakes as numbers on the page, texts on the server)", bet("lucky_card", 5, { JH: 10 }), false],
    ["a booked Andar Bahar board", bet("andarbahar", 5, { A_3: 5, 37: 10 }), false],
    ["a board refused with a toast", bet("lucky_card", 5, { KS: 10 }, ["Offline - Bet Not Placed"]), false],
    ["a board neither booked nor refused", bet("lucky_card", 5, { KS: 10 }, ["Bet Accepted #x"]), true],
    ["a board booked only in another game's draw of the same number", bet("andarbahar", 5, { JH: 10 }), true],
    ["a board booked in another draw of its game", bet("lucky_card_timer_16", 6, { AH: 50, KC: 10 }), true],
];
test("bets lost without a toast: booked boards and refused ones are not, others are", () => {
    for (const [what, sent, lost] of SENT) {
        assert.equal(lostWithoutToast({ bets: [sent], tickets: DAY, refusalToasts: REFUSALS }).length, lost ? 1 : 0, what);
    }
});

const other = (id, kind) => ({ args: ["andar_bahar", kind, Buffer.from(JSON.stringify({ ticket_id: id })).toString("base64")] });
const PAID_AND_CANCELLED = [
    { ...TICKETS[0], claim_status: "claimed", status: "" },
    { ...TICKETS[1], claim_status: "", status: "cancelled" },
];
// [what, receipts, tickets claimed by hand, expected problem pattern or null]
const OTHER_CASES = [
    ["one claim and one cancel receipt", [other("T1", "claim"), other("T2", "cancel")], ["T1"], null],
    ["a ticket claimed by hand without its claim receipt", [other("T2", "cancel")], ["T1"], /T1: 0 claim receipts/],
    ["a claim printed twice", [other("T1", "claim"), other("T1", "claim"), other("T2", "cancel")], ["T1"], /T1: 2 claim receipts/],
    ["a cancel receipt for a ticket still standing", [other("T1", "claim"), other("T2", "cancel"), other("T1", "cancel")], ["T1"], /ticket T1, which the server did not cancel/],
    ["a ticket paid by the automatic claims prints nothing", [other("T2", "cancel")], [], null],
    ["a ticket paid by the automatic claims with a claim receipt", [other("T1", "claim"), other("T2", "cancel")], [], /T1: paid by an automatic claim, yet 1 claim receipts/],
    ["a claim receipt for a ticket the server never paid", [other("T1", "claim"), other("T2", "cancel"), other("T2", "claim")], ["T1"], /ticket T2, which the server did not claim/],
];
for (const [what, calls, byHand, expected] of OTHER_CASES) {
    test(what, () => {
        const { problems } = checkClaimAndCancelReceipts({ tickets: PAID_AND_CANCELLED, calls, claimedByHand: new Set(byHand) });
        if (expected === null) assert.deepEqual(problems, []);
        else assert.ok(problems.some((p) => expected.test(p)), problems.join("\n"));
    });
}
