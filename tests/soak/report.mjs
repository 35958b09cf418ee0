// The soak run's table of figures, and the limits that make it fail.
import { FAULT_KINDS } from "./faults.mjs";
import { gameOfFamily } from "./games.mjs";

// "name a -> b" for each process of the tree, to show which one grew.
function processSplit(first, last) {
    const names = [...new Set([...Object.keys(first.byProcess ?? {}), ...Object.keys(last.byProcess ?? {})])].sort();
    return names.map((n) => `${n} ${(first.byProcess?.[n] ?? 0).toFixed(0)} -> ${(last.byProcess?.[n] ?? 0).toFixed(0)}`).join(", ");
}

export const LIMITS = { memoryGrowth: 1.25, roundTripMs: 100 };

// WebKit's caches, the pages' pictures and the JS heap fill during a
// program's first hour and then level off: a program that ran longer is
// judged from the end of that hour, so a warm-up step is not taken for a
// leak.
export const WARM_UP_MINUTES = 60;

// Each program's own samples (the planned restart starts afresh), its
// growth set against a draw of the same game as its last (the pages differ
// in size): the first such draw after the warm-up hour in a program that
// ran longer than that, else its first such draw.
export function memoryLives(samples) {
    return [...new Set(samples.map((m) => m.program))].map((p) => {
        const life = samples.filter((m) => m.program === p);
        const first = life[0];
        const last = life.at(-1);
        const sameGame = life.filter((m) => m.family === last.family);
        const warmedUp = last.minutes - first.minutes > WARM_UP_MINUTES;
        const base = warmedUp ? sameGame.find((m) => m.minutes - first.minutes >= WARM_UP_MINUTES) : sameGame[0];
        return { first, last, base, warmedUp, growth: last.mib / base.mib, draws: life.length };
    });
}

// A card draw has one spin, one result check and one end-of-draw step; one
// whose page was loaded again in its last seconds at most one of each.
export const cardDrawOff = (r) => r.interrupted
    ? r.spins > 1 || r.checks > 1 || r.steps > 1
    : r.spins !== 1 || r.checks !== 1 || r.steps !== 1;

// "12 cards draw 120051: 2 spins, 2 result checks, 0 end-of-draw steps"
const drawText = (r) => `${gameOfFamily(r.family).name} draw ${r.id}: ${r.spins} spins, ${r.checks} result checks, ${r.steps} end-of-draw steps`;

// "16 cards draw 120052: never spun while the page was on it"
const underText = (d) => `${gameOfFamily(d.family).name} draw ${d.id}: ${d.why.join(", ")}`;

export function figuresTable({ figures, ledger, otherReceipts, lostSilently, drawTally, underAnotherId, swallowed, short, drawSeconds, cardDrawSeconds, minutes, kinds }) {
    const failures = [];
    const rows = [];
    const row = (what, value, ok = true, why = "") => {
        rows.push(`| ${what} | ${value} | ${ok ? "ok" : "**off**"} |`);
        if (!ok) failures.push(`${what}: ${value}${why ? ` (${why})` : ""}`);
    };
    const faultsInjected = Object.entries(figures.faults).filter(([, n]) => n > 0);
    const missingKinds = FAULT_KINDS.filter((k) => !figures.faults[k]);
    const lives = memoryLives(figures.memory);
    const growth = Math.max(...lives.map((l) => l.growth));
    const trips = figures.roundTrips.map((t) => t.ms);
    const worst = trips.length ? Math.max(...trips) : NaN;
    const worstWhen = figures.roundTrips.find((t) => t.ms === worst)?.when ?? "";
    const worstHang = Math.max(0, ...figures.roundTrips.filter((t) => t.duringHang).map((t) => t.ms));
    const errors = [...figures.pageErrors, ...figures.consoleErrors];

    const draws = `draws of ${drawSeconds} s (card games ${cardDrawSeconds} s)`;
    const faultsText = kinds.length === FAULT_KINDS.length ? "" : `, faults: ${kinds.join(", ")}`;
    row("run", short ? `short (every fault kind at least once), ${draws}` : `${minutes} minutes, ${draws}${faultsText}`);
    const perGame = (count) => Object.entries(count).map(([family, n]) => `${gameOfFamily(family).name} ${n}`).join(", ");
    row("turns played (a draw each, and the draw after a failed or stalled game sync)", `${figures.draws} (${perGame(figures.drawsByFamily)}; ${figures.switches} page switches through the switcher)`,
        Object.values(figures.drawsByFamily).every((n) => n > 0), "every game must be played");
    row("bets placed (accepted / refused with a toast / no answer)", `${figures.betsTried} (${figures.accepted} / ${figures.refused} / ${figures.unanswered})`);
    row("bets the counter could not place (a click blocked)", figures.blockedBets.length, figures.blockedBets.length === 0,
        figures.blockedBets.slice(0, 3).join("; "));
    const byFamily = (what) => perGame(Object.fromEntries(Object.entries(ledger.byFamily).map(([f, c]) => [f, c[what]])));
    const judged = drawTally.rows;
    const offDraws = judged.filter(cardDrawOff);
    const interrupted = judged.filter((r) => r.interrupted).length;
    const cardsPlayed = Object.keys(figures.drawsByFamily).some((f) => f !== "andarbahar");
    const spread = (what) => [...new Set(judged.map((r) => r[what]))].sort().join(", ") || "none";
    row("card draws with one spin (result request), one result check of that draw and one end-of-draw step (seen by its automatic claims)",
        `${judged.length - offDraws.length} of ${judged.length}; ` +
        `per draw: spins ${spread("spins")}, end-of-draw steps ${spread("steps")}; ` +
        `${interrupted} interrupted by a Retry reload in their last seconds (at most one of each)`,
        offDraws.length === 0 && (!cardsPlayed || judged.length > 0), offDraws.slice(0, 5).map(drawText).join("; "));
    row("draws played under another draw's id (a bid for a draw already closed, a draw spun or result-checked twice, " +
        "a draw never spun while the page was on it; every game)",
        `${underAnotherId.length} (of ${figures.turnDraws.length} draws the counter played, and every draw the pages named)`,
        underAnotherId.length === 0, underAnotherId.slice(0, 5).map(underText).join("; "));
    row("result checks of a card draw the page did not spin", drawTally.strayChecks.length, drawTally.strayChecks.length === 0,
        drawTally.strayChecks.slice(0, 5).map((c) => `${gameOfFamily(c.family).name} draw ${c.id}`).join("; "));
    row("bids booked by the server", `${ledger.booked} (${byFamily("booked")})`);
    row("bet receipts printed", `${ledger.receipts} (${byFamily("receipts")})`);
    row("answers swallowed by a fault (booked, page never told)", swallowed);
    row("entries of the unconfirmed-bets notice read (naming a booked ticket without a receipt / naming none, reported)",
        `${figures.notices} (${ledger.noticed} / ${ledger.strayNotices.length})`);
    row("unconfirmed bets stored by a page and not shown, or shown without a close control",
        figures.unclosedNotices.length, figures.unclosedNotices.length === 0, figures.unclosedNotices.slice(0, 3).join("; "));
    row("booked tickets without exactly one receipt, or without a receipt and exactly one notice entry naming it (none excluded)",
        `${ledger.unaccounted.length} of ${ledger.booked}`, ledger.unaccounted.length === 0, ledger.unaccounted.slice(0, 5).join("; "));
    row("receipt problems (a receipt of another board, draw or game, a receipt without a bid, a swallowed answer's ticket printed)",
        ledger.problems.length, ledger.problems.length === 0, ledger.problems.slice(0, 5).join("; "));
    row("claims by ticket id / report panel visits (cancel, reprint, daily report) / autoBet draws",
        `${figures.claimsById.length} / ${figures.reportVisits.length} / ${figures.autoBets}`);
    row("tickets paid (claimed by hand / by the card pages' automatic claims) and cancelled; claim and cancel receipt problems",
        `${otherReceipts.claims} / ${otherReceipts.autoClaims}, ${otherReceipts.cancels}; ${otherReceipts.problems.length}`, otherReceipts.problems.length === 0,
        otherReceipts.problems.slice(0, 3).join("; "));
    row("problems in claims, report panel and autoBet", figures.officeProblems.length, figures.officeProblems.length === 0,
        figures.officeProblems.slice(0, 3).join("; "));
    row("bids lost without a toast", lostSilently.length, lostSilently.length === 0,
        lostSilently.slice(0, 3).map((b) => `draw ${b.drawId} ${JSON.stringify(b.board)}`).join("; "));
    row("balance off the server's at a draw end", figures.balanceMismatches.length, figures.balanceMismatches.length === 0,
        figures.balanceMismatches.slice(0, 3).map((m) => `${m.game} draw ${m.drawId}: page ${m.page}, server ${m.server}`).join("; "));
    row("faults injected", `${faultsInjected.reduce((s, [, n]) => s + n, 0)} (${faultsInjected.map(([k, n]) => `${k} ${n}`).join(", ")})`,
        !short || missingKinds.length === 0, `never injected: ${missingKinds.join(", ")}`);
    row("keyring locked at the first start", "yes");
    row("fault handling problems", figures.faultProblems.length, figures.faultProblems.length === 0, figures.faultProblems.slice(0, 5).join("; "));
    row("uncaught page errors and unhandled rejections", errors.length, errors.length === 0, errors.slice(0, 5).join("; "));
    row("console.error lines of the pages (reported, not failing)", figures.pageConsoleErrors.length);
    row("requests WebKit logged as failed (server stopped or answer cut; the page's failure handler ran; reported, not failing)",
        figures.requestsFailed.length);
    row("page process crashes (the program started again after each)", figures.pageCrashes.length, figures.pageCrashes.length === 0,
        figures.liveCrashes.slice(0, 3).join("; "));
    row("program still running after its window closed (killed)", figures.stuckExits.length, figures.stuckExits.length === 0,
        figures.stuckExits.join("; "));
    row("errors of the run itself (draw skipped)", figures.driverErrors.length, figures.driverErrors.length === 0,
        figures.driverErrors.slice(0, 3).join("; "));
    row("program starts (1 + the planned restart)", figures.programStarts);
    row("unplanned program exits", figures.unexpectedExits.length, figures.unexpectedExits.length === 0,
        figures.unexpectedExits.map((e) => `code ${e.code}`).join("; "));
    row("native boxes closed (print errors, keyring prompts)", figures.boxesClosed);
    row("no-internet notices answered with Retry", figures.retries);
    row("memory (anonymous and shared PSS, program + WebKit) after the first / last draw of each program start, growth against the same game's " +
        `first draw (in a program that ran over ${WARM_UP_MINUTES} minutes: its first draw after ${WARM_UP_MINUTES} minutes)`,
        lives.map((l) => `${l.first.mib.toFixed(1)} (${l.first.game}) / ${l.last.mib.toFixed(1)} MiB (${l.last.game}); ` +
            `x${l.growth.toFixed(2)} against the ${l.warmedUp ? `first ${l.last.game} draw after ${WARM_UP_MINUTES} minutes` : `first ${l.last.game} draw`}, ` +
            `${l.base.mib.toFixed(1)} MiB (${processSplit(l.base, l.last)}); ${l.draws} draws`).join("; "),
        // The short run is part of the test command, where times and memory
        // are reported, never judged (a shared machine's load decides them);
        // the long run judges both.
        short || (Number.isFinite(growth) && growth <= LIMITS.memoryGrowth), `limit x${LIMITS.memoryGrowth}`);
    row("minimize_window round trip, worst of all / while a receipt program hung",
        `${worst.toFixed(1)} / ${worstHang.toFixed(1)} ms (${trips.length} calls; worst in ${worstWhen})`,
        short || (Number.isFinite(worst) && worst < LIMITS.roundTripMs), `limit ${LIMITS.roundTripMs} ms`);
    if (short) rows.push("| (short run: memory and round trips are reported, judged only in the long run) | | |");
    const table = ["| figure | value | |", "|---|---|---|", ...rows].join("\n") + "\n";
    return { table, failures };
}
