// The counter's other work between bets: claims by ticket id, the report
// panel (cancel, reprint, daily report) and autoBet draws.
import { waitFor } from "../e2e/webdriver.js";
import { clickWhenFree, drainToasts, pageDraw, REFUSAL_TOASTS, stakeRandomBoard } from "./counter.mjs";

// Types the ticket id into the claim field and presses CLAIM; returns the
// claim box's text after closing it.
export async function claimByTicketId(session, game, ticketId) {
    await session.execute("$(PAGE_PROFILE.claimField).val(arguments[0]);", [ticketId]);
    await clickWhenFree(session, game.claimButton);
    const message = await session.waitInPage("return $('#claimModal').is(':visible') && $('#claimMessage').text();",
        { timeoutMs: 15000, what: "the claim box" });
    await clickWhenFree(session, ".claimCrossButton");
    return message;
}

// Opens the report panel, cancels the newest ticket (placed in the running
// draw), reprints the next one, prints today's report and closes the panel.
// Returns {cancelled: ticket id or null, reprinted, reported}.
export async function reportVisit(session) {
    await clickWhenFree(session, await session.execute("return PAGE_PROFILE.reportOpener.selector;"));
    try {
        await session.waitInPage("return $('.reportPage').css('display') !== 'none' && $('#gameHistoryTable tr').length > 0;",
            { timeoutMs: 15000, what: "the game history" });
        const done = { cancelled: null, reprinted: null, reported: false };
        const first = await session.execute("return $('#gameHistoryTable tr:first-child .icon-cancel').attr('game_no') ?? null;");
        if (first) {
            await clickWhenFree(session, "#gameHistoryTable tr:first-child .icon-cancel");
            done.cancelled = first;
        }
        if (await session.execute("return $('#gameHistoryTable tr').length > 1;")) {
            done.reprinted = await session.execute("return $('#gameHistoryTable tr:nth-child(2) .icon-print').attr('ticket_id') ?? null;");
            await clickWhenFree(session, "#gameHistoryTable tr:nth-child(2) .icon-print");
        }
        await clickWhenFree(session, '.tabs .tab[data-section="report"]');
        await session.waitInPage("return typeof reportDetails !== 'undefined' && reportDetails !== null;",
            { timeoutMs: 15000, what: "today's report" });
        await clickWhenFree(session, "#print_report");
        done.reported = true;
        return done;
    } finally {
        // The panel covers the board: it is closed whatever happened in it.
        await session.execute("$('.report-close-btn').trigger('click');").catch(() => {});
    }
}

// Turns autoBet on, stakes a board without PRINT and lets the page send it
// when its betting closes; turns autoBet off again. Returns the bet like
// placeBet does.
export async function autoBetDraw(session, game) {
    await session.execute("localStorage.setItem('autoBet', 'true');");
    const toasts = [];
    let outcome = "no answer";
    let drawId;
    let onScreen;
    try {
        ({ id: drawId } = await pageDraw(session, game));
        onScreen = await stakeRandomBoard(session, game);
        await waitFor(async () => {
            toasts.push(...(await drainToasts(session)));
            if (toasts.some((t) => /^Bet Accepted/.test(t))) { outcome = "accepted"; return true; }
            if (toasts.some((t) => REFUSAL_TOASTS.some((r) => r.test(t)))) { outcome = "refused"; return true; }
            const left = await session.execute(`return ${game.timeLeft};`);
            return left !== null && left < game.autoBetSentBelow;
        }, { timeoutMs: 60000, stepMs: 200, what: "the automatic bet" });
    } finally {
        await session.execute("localStorage.setItem('autoBet', 'false');");
    }
    return { family: game.family, board: onScreen, drawId, toasts, outcome, at: Date.now(), auto: true };
}
