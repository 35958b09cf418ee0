// Matches what the server booked against what reached the receipt program:
// every booked bid has exactly one bet receipt with its own board and draw,
// and no bet receipt names a ticket the server did not book.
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

// tickets: the server's tickets with their `bids` ({ticket_id, family,
// game_id, bids, username}); calls: the receipt program's calls
// ({args: [game, kind, record]}); swallowed: ticket ids whose answer the
// fault injection kept from the page (the page cannot know their ids).
// Returns {booked, receipts, problems: [text]}.
export function checkReceipts({ tickets, calls, swallowed = new Set(), gameNames = {} }) {
    const problems = [];
    const receiptsByTicket = new Map();
    let receipts = 0;
    for (const call of calls) {
        const [game, kind, argument] = call.args;
        if (!BET_RECEIPT_KINDS.has(kind)) continue;
        receipts += 1;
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

    for (const ticket of tickets) {
        const printed = receiptsByTicket.get(String(ticket.ticket_id)) ?? [];
        receiptsByTicket.delete(String(ticket.ticket_id));
        if (swallowed.has(ticket.ticket_id)) {
            if (printed.length > 0) problems.push(`ticket ${ticket.ticket_id}: printed although its answer never reached the page`);
            continue;
        }
        if (printed.length !== 1) {
            problems.push(`ticket ${ticket.ticket_id} (draw ${ticket.game_id}): ${printed.length} bet receipts`);
            continue;
        }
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
    for (const [id, printed] of receiptsByTicket) {
        problems.push(`${printed.length} bet receipt(s) for ticket ${id}, which the server never booked`);
    }
    return { booked: tickets.length, receipts, problems };
}

// Claim and cancel receipts: every ticket the server paid has exactly one
// claim receipt, every ticket it cancelled exactly one cancel receipt, and
// none names a ticket that was not paid or cancelled. Returns
// {claims, cancels, problems}.
export function checkClaimAndCancelReceipts({ tickets, calls }) {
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
    const expected = {
        claim: tickets.filter((t) => t.claim_status === "claimed"),
        cancel: tickets.filter((t) => t.status === "cancelled"),
    };
    for (const kind of Object.keys(byKind)) {
        for (const ticket of expected[kind]) {
            const count = byKind[kind].get(String(ticket.ticket_id)) ?? 0;
            byKind[kind].delete(String(ticket.ticket_id));
            if (count !== 1) problems.push(`ticket ${ticket.ticket_id}: ${count} ${kind} receipts`);
        }
        for (const [id, count] of byKind[kind]) problems.push(`${count} ${kind} receipt(s) for ticket ${id}, which the server did not ${kind}`);
    }
    return { claims: expected.claim.length, cancels: expected.cancel.length, problems };
}
