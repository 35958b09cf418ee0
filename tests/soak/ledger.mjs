// Matches what the server booked against what reached the receipt program
// and the pages' unconfirmed-bets notices: every booked bid has exactly one
// bet receipt with its own board and draw, or none and exactly one notice
// entry naming it, and no bet receipt names a ticket the server did not book.
import { decodeReceipt } from "../e2e/receipt-recorder.js";

// Receipt kinds that print a freshly placed bid.
const BET_RECEIPT_KINDS = new Set(["bet_details"]);

// The board as "key stake" texts, sorted: the server keeps "A_3", the
// receipt prints "A-3"; stakes of 0 are not printed.
function boardOfTicket(bids) {
    return Object.entries(bids)
        .filter(([, stake]) => Number(stake) > 0)
        .map(([key, stake]) => `${key.replace("_", "-")} ${Number(stake)}`)
        .sort();
}

function boardOfReceipt(tableData) {
    return (tableData ?? []).map(([key, stake]) => `${key} ${Number(stake)}`).sort();
}

// What names a booked ticket on the unconfirmed-bets notice: a card bid by
// the page's own ticket id (the server books it under that id), an Andar
// Bahar bid, whose ticket id only the answer brings, by its draw and points.
const ticketNamed = (t) => (t.family === "andarbahar" ? `draw ${t.game_id}, ${Number(t.play_balance)} points` : `ticket ${t.ticket_id}`);
const noticeNames = (n) => (n.ticketId ? `ticket ${n.ticketId}` : `draw ${n.gameId}, ${Number(n.total)} points`);

// tickets: the server's tickets with their `bids` ({ticket_id, family,
// game_id, bids, play_balance}); calls: the receipt program's calls
// ({args: [game, kind, record]}); notices: the entries of the pages'
// unconfirmed-bets notice the counter read ({gameId, ticketId, total});
// swallowed: ticket ids whose answer the fault injection kept from the page
// (they must not print: the page never learnt they were booked).
// gameNames: the receipt program's game name of each family.
// Every booked ticket has exactly one receipt, or no receipt and exactly one
// notice entry naming it; `unaccounted` lists those that do not.
// Returns {booked, receipts, noticed, byFamily: {family: {booked, receipts}},
// problems: [text], unaccounted: [text], strayNotices: [text]}.
export function checkReceipts({ tickets, calls, notices = [], swallowed = new Set(), gameNames = {} }) {
    const problems = [];
    const unaccounted = [];
    const receiptsByTicket = new Map();
    let receipts = 0;
    const byFamily = Object.fromEntries(Object.keys(gameNames).map((family) => [family, { booked: 0, receipts: 0 }]));
    const familyOfName = Object.fromEntries(Object.entries(gameNames).map(([family, name]) => [name, family]));
    for (const ticket of tickets) if (byFamily[ticket.family]) byFamily[ticket.family].booked += 1;
    for (const call of calls) {
        const [game, kind, argument] = call.args;
        if (!BET_RECEIPT_KINDS.has(kind)) continue;
        receipts += 1;
        if (byFamily[familyOfName[game]]) byFamily[familyOfName[game]].receipts += 1;
        let record;
        try {
            record = decodeReceipt(argument);
        } catch (error) {
            problems.push(`a ${game} bet receipt that does not decode: ${error.message}`);
            continue;
        }
        const id = String(record.ticket_id);
        if (!receiptsByTicket.has(id)) receiptsByTicket.set(id, []);
        receiptsByTicket.get(id).push({ game, record });
    }
    const noticesLeft = new Map();
    for (const notice of notices) noticesLeft.set(noticeNames(notice), (noticesLeft.get(noticeNames(notice)) ?? 0) + 1);
    const takeNotice = (key) => {
        const left = noticesLeft.get(key) ?? 0;
        if (left > 0) noticesLeft.set(key, left - 1);
        return left > 0;
    };

    const unprinted = [];
    for (const ticket of tickets) {
        const printed = receiptsByTicket.get(String(ticket.ticket_id)) ?? [];
        receiptsByTicket.delete(String(ticket.ticket_id));
        const what = `ticket ${ticket.ticket_id} (draw ${ticket.game_id})`;
        if (swallowed.has(ticket.ticket_id) && printed.length > 0) {
            problems.push(`ticket ${ticket.ticket_id}: printed although its answer never reached the page`);
        }
        if (printed.length === 0) {
            unprinted.push(ticket);
            continue;
        }
        if (printed.length > 1) {
            unaccounted.push(`${what}: ${printed.length} bet receipts`);
            continue;
        }
        // A card ticket's id names it alone: printed and on the notice both
        // tells the operator two different things.
        if (ticket.family !== "andarbahar" && takeNotice(ticketNamed(ticket))) unaccounted.push(`${what}: a receipt and a notice naming it`);
        const [{ game, record }] = printed;
        const expectedGame = gameNames[ticket.family];
        if (expectedGame && game !== expectedGame) problems.push(`ticket ${ticket.ticket_id}: receipt for game ${game}`);
        if (String(record.game_id) !== String(ticket.game_id)) {
            problems.push(`ticket ${ticket.ticket_id}: receipt names draw ${record.game_id}, booked on draw ${ticket.game_id}`);
        }
        const booked = boardOfTicket(ticket.bids).join(", ");
        const shown = boardOfReceipt(record.table_data).join(", ");
        if (booked !== shown) problems.push(`ticket ${ticket.ticket_id}: receipt board [${shown}], booked [${booked}]`);
        if (record.total_point !== undefined && Number(record.total_point) !== ticket.play_balance) {
            problems.push(`ticket ${ticket.ticket_id}: receipt total ${record.total_point}, booked ${ticket.play_balance}`);
        }
    }
    let noticed = 0;
    for (const ticket of unprinted) {
        if (takeNotice(ticketNamed(ticket))) noticed += 1;
        else unaccounted.push(`ticket ${ticket.ticket_id} (draw ${ticket.game_id}): no receipt and no notice naming it`);
    }
    // Andar Bahar entries left over may be bids the server never booked
    // (lost before it): reported. A card ticket named twice is not.
    const strayNotices = [];
    for (const [key, left] of noticesLeft) {
        if (left === 0) continue;
        const ticket = key.startsWith("ticket ") && unprinted.find((t) => ticketNamed(t) === key);
        if (ticket) unaccounted.push(`ticket ${ticket.ticket_id} (draw ${ticket.game_id}): named by ${left + 1} notice entries`);
        else strayNotices.push(`${left} notice entr${left === 1 ? "y" : "ies"} of ${key}, which names no booked ticket without a receipt`);
    }
    for (const [id, printed] of receiptsByTicket) {
        problems.push(`${printed.length} bet receipt(s) for ticket ${id}, which the server never booked`);
    }
    return { booked: tickets.length, receipts, noticed, byFamily, problems, unaccounted, strayNotices };
}

// The bets the counter sent that the server never booked and the page never
// refused with a toast: lost without the operator knowing. bets: {family,
// drawId, board: {key: stake}, toasts: [text]}; tickets as above (the card
// games keep stakes as decimal texts, so stakes compare as numbers);
// refusalToasts: patterns of the toasts that tell of a bet not placed.
export function lostWithoutToast({ bets, tickets, refusalToasts }) {
    const boardKey = (family, drawId, board) => `${family}|${drawId}|${JSON.stringify(
        Object.entries(board).map(([key, stake]) => [key, Number(stake)]).filter(([, stake]) => stake > 0).sort())}`;
    const booked = new Set(tickets.map((t) => boardKey(t.family, t.game_id, t.bids)));
    return bets.filter((bet) => !booked.has(boardKey(bet.family, bet.drawId, bet.board)) &&
        !bet.toasts.some((toast) => refusalToasts.some((pattern) => pattern.test(toast))));
}

// Claim and cancel receipts: every ticket the counter claimed by hand (its
// ticket id, or the report panel; claimedByHand) and the server paid has
// exactly one claim receipt, a ticket paid by the pages' automatic claims
// none (they print nothing), every ticket the server cancelled exactly one
// cancel receipt, and no receipt names a ticket that was not paid or
// cancelled. Returns {claims, autoClaims, cancels, problems}.
export function checkClaimAndCancelReceipts({ tickets, calls, claimedByHand = new Set() }) {
    const problems = [];
    const byKind = { claim: new Map(), cancel: new Map() };
    for (const call of calls) {
        const [, kind, argument] = call.args;
        if (!(kind in byKind)) continue;
        let record;
        try {
            record = decodeReceipt(argument);
        } catch (error) {
            problems.push(`a ${kind} receipt that does not decode: ${error.message}`);
            continue;
        }
        const id = String(record.ticket_id);
        byKind[kind].set(id, (byKind[kind].get(id) ?? 0) + 1);
    }
    const paid = tickets.filter((t) => t.claim_status === "claimed");
    const expected = {
        claim: paid.filter((t) => claimedByHand.has(String(t.ticket_id))),
        cancel: tickets.filter((t) => t.status === "cancelled"),
    };
    for (const ticket of paid.filter((t) => !claimedByHand.has(String(t.ticket_id)))) {
        const count = byKind.claim.get(String(ticket.ticket_id)) ?? 0;
        byKind.claim.delete(String(ticket.ticket_id));
        if (count !== 0) problems.push(`ticket ${ticket.ticket_id}: paid by an automatic claim, yet ${count} claim receipts`);
    }
    for (const kind of Object.keys(byKind)) {
        for (const ticket of expected[kind]) {
            const count = byKind[kind].get(String(ticket.ticket_id)) ?? 0;
            byKind[kind].delete(String(ticket.ticket_id));
            if (count !== 1) problems.push(`ticket ${ticket.ticket_id}: ${count} ${kind} receipts`);
        }
        for (const [id, count] of byKind[kind]) problems.push(`${count} ${kind} receipt(s) for ticket ${id}, which the server did not ${kind}`);
    }
    return { claims: expected.claim.length, autoClaims: paid.length - expected.claim.length, cancels: expected.cancel.length, problems };
}
