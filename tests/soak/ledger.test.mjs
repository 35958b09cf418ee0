// The receipt check of the soak run: a table of the ways a day's receipts can
// go wrong, each of which must be reported.
import { test } from "node:test";
import assert from "node:assert/strict";
import { checkClaimAndCancelReceipts, checkReceipts } from "./ledger.mjs";

const ticket = (id, gameId, bids) => ({
    ticket_id: id, family: "andarbahar", game_id: gameId, bids,
    play_balance: Object.values(bids).reduce((s, v) => s + v, 0),
});
const receipt = (id, gameId, table, kind = "bet_details") => ({
    args: ["andar_bahar", kind, `"${Buffer.from(JSON.stringify({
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
    ["a ticket without a receipt", [GOOD[0]], [], /T2 \(draw 6\): 0 bet receipts/],
    ["a ticket printed twice", [...GOOD, GOOD[1]], [], /T2 \(draw 6\): 2 bet receipts/],
    ["a receipt with the previous bid's board (a shifted answer)", [GOOD[0], receipt("T2", 6, [["A-3", "5"], ["37", "10"]])], [], /T2: receipt board \[37 10, A-3 5\], booked \[40 20\]/],
    ["a receipt naming another draw", [GOOD[0], receipt("T2", 5, [["40", "20"]])], [], /T2: receipt names draw 5, booked on draw 6/],
    ["a receipt for a ticket never booked", [...GOOD, receipt("T9", 6, [["40", "20"]])], [], /ticket T9, which the server never booked/],
    ["a swallowed answer leaves its ticket unprinted", [GOOD[0]], ["T2"], null],
    ["a swallowed answer's ticket printed anyway", GOOD, ["T2"], /T2: printed although/],
];
for (const [what, calls, swallowed, expected] of CASES) {
    test(what, () => {
        const { problems } = checkReceipts({ tickets: TICKETS, calls, swallowed: new Set(swallowed) });
        if (expected === null) assert.deepEqual(problems, []);
        else assert.ok(problems.some((p) => expected.test(p)), problems.join("\n"));
    });
}

const other = (id, kind) => ({ args: ["andar_bahar", kind, Buffer.from(JSON.stringify({ ticket_id: id })).toString("base64")] });
const PAID_AND_CANCELLED = [
    { ...TICKETS[0], claim_status: "claimed", status: "" },
    { ...TICKETS[1], claim_status: "", status: "cancelled" },
];
// [what, receipts, expected problem pattern or null]
const OTHER_CASES = [
    ["one claim and one cancel receipt", [other("T1", "claim"), other("T2", "cancel")], null],
    ["a paid ticket without its claim receipt", [other("T2", "cancel")], /T1: 0 claim receipts/],
    ["a claim printed twice", [other("T1", "claim"), other("T1", "claim"), other("T2", "cancel")], /T1: 2 claim receipts/],
    ["a cancel receipt for a ticket still standing", [other("T1", "claim"), other("T2", "cancel"), other("T1", "cancel")], /ticket T1, which the server did not cancel/],
];
for (const [what, calls, expected] of OTHER_CASES) {
    test(what, () => {
        const { problems } = checkClaimAndCancelReceipts({ tickets: PAID_AND_CANCELLED, calls });
        if (expected === null) assert.deepEqual(problems, []);
        else assert.ok(problems.some((p) => expected.test(p)), problems.join("\n"));
    });
}
