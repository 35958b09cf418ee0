// A counter's day against the demo game server: the WebDriver test build of
// the program plays draw after draw, Andar Bahar, 12 cards and 16 cards in
// turn (moving through the pages' switcher), while faults are injected, and
// the run ends with a table of figures; it fails when one is off.
//   node tests/soak/soak.mjs --out DIR [--minutes N] [--short] [--draw-seconds S]
//     [--games FAMILY,...] [--faults KIND,...]
// --games plays only those games ("cards" for both card games); --faults
// turns the long run's faults over those kinds only ("sync" for the faults
// that fail or stall the game sync).
// The driver has its own bound, as every test file does: the run's minutes
// and 15 more (the short run: 25 minutes); past it, it fails saying what it
// was doing and ends the program.
// Run through scripts/soak.sh, which provides the display, D-Bus session,
// keyring and network namespace.
import { parseArgs } from "node:util";
import { appendFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { waitFor } from "../e2e/webdriver.js";
import { startProgram } from "../e2e/program.js";
import { startDemoServer } from "../e2e/demo-server.js";
import { recordingWorkdir } from "../e2e/receipt-recorder.js";
import { switchToGamePage } from "../e2e/switcher-steps.js";
import { answerNoInternet, clickWhenFree, drainRecorder, installRecorder, logIn, pageDraw, placeBet, REFUSAL_TOASTS } from "./counter.mjs";
import { GAMES, RECEIPT_NAMES } from "./games.mjs";
import { expectOutcome, FAULTS, FAULT_KINDS, FAULT_SETS, faultPlan } from "./faults.mjs";
import { dismissBoxes, lockKeyring, minimizeRoundTrip, restoreWindow, treeMemory } from "./probes.mjs";
import { pageCounts } from "./page-counts.mjs";
import { checkClaimAndCancelReceipts, checkReceipts, lostWithoutToast } from "./ledger.mjs";
import { tallyDraws } from "../e2e/draw-tally.js";
import { drawsUnderAnotherId, reloadInterruptedDraws } from "./draw-ids.mjs";
import { noticesRead, readNotice } from "./notices.mjs";
import { autoBetDraw, claimByTicketId, reportVisit } from "./office.mjs";
import { figuresTable } from "./report.mjs";

const { values: opts } = parseArgs({
    options: {
        out: { type: "string" },
        minutes: { type: "string", default: "3" },
        short: { type: "boolean", default: false },
        "draw-seconds": { type: "string" },
        games: { type: "string" },
        faults: { type: "string" },
    },
});
const CARD_FAMILIES = ["lucky_card", "lucky_card_timer_16"];
const families = opts.games === undefined ? GAMES.map((g) => g.family) : opts.games.split(",").flatMap((f) => (f === "cards" ? CARD_FAMILIES : [f]));
const PLAYED = GAMES.filter((g) => families.includes(g.family));
const faultKinds = opts.faults === undefined ? FAULT_KINDS : opts.faults.split(",").flatMap((k) => FAULT_SETS[k] ?? [k]);
for (const kind of faultKinds) if (!FAULTS[kind]) throw new Error(`unknown fault kind: ${kind}`);
if (PLAYED.length !== new Set(families).size) throw new Error(`unknown game in --games ${opts.games}`);
const short = opts.short;
const out = opts.out;
mkdirSync(out, { recursive: true });
const drawSeconds = Number(opts["draw-seconds"] ?? (short ? 35 : 40));
// The card pages close their betting 20 s before the draw: longer draws
// leave the counter about as much time to bet as on Andar Bahar.
const cardDrawSeconds = drawSeconds + 20;
const secondsOf = (game) => (game.family === "andarbahar" ? drawSeconds : cardDrawSeconds);
// A turn's first bet comes after its fault is set up (a dropped channel
// seen by the page, say) and takes a few seconds to stake and be answered:
// a turn starts with at least this long before the draw's last bet second,
// else it waits for the next draw.
const TURN_LEAD_SECONDS = 12;
for (const game of PLAYED) {
    if (secondsOf(game) - game.opensAfter <= game.lastBetLeft + TURN_LEAD_SECONDS) {
        throw new Error(`--draw-seconds ${drawSeconds} leaves no time for a turn on the ${game.name} page`);
    }
}
const runMs = Number(opts.minutes) * 60000;
const USER = { username: "demo1", password: "demo1pass" };
const BOX_TITLES = ["Receipt printer"];

const log = (...args) => console.log(`[soak ${new Date().toISOString().slice(11, 19)}]`, ...args);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The driver's bound: every wait below has its own limit, but a command
// the program or the server never answers, or limits that add up, must not
// hold a test command for ever. Past it the run fails with what it was
// doing, and the program goes (the server and the WebDriver end with this
// process).
const BOUND_MINUTES = short ? 25 : Number(opts.minutes) + 15;
let doing = "starting";
const bound = setTimeout(() => {
    console.log(`SOAK FAILED: the run passed its bound of ${BOUND_MINUTES} minutes while ${doing}`);
    try { process.kill(program.pid(), "SIGKILL"); } catch { /* not started or gone */ }
    process.exit(2);
}, BOUND_MINUTES * 60000);

const workdir = recordingWorkdir(join(out, "workdir"));
const dataHome = join(out, "data");
mkdirSync(dataHome, { recursive: true });
const server = await startDemoServer({ stateFile: join(out, "server-state.json") });

const figures = {
    draws: 0, drawsByFamily: Object.fromEntries(PLAYED.map((g) => [g.family, 0])), switches: 0, betsTried: 0, accepted: 0, refused: 0, unanswered: 0,
    faults: Object.fromEntries(FAULT_KINDS.map((k) => [k, 0])), faultProblems: [],
    pageErrors: [], consoleErrors: [], balanceMismatches: [], unexpectedExits: [],
    claimsById: [], reportVisits: [], autoBets: 0, officeProblems: [],
    // Each turn's draws (every game) with the times their end-of-draw steps belong in.
    turnDraws: [],
    // Unconfirmed bets the counter could not read or close: stored and not
    // shown, or shown without a close control.
    unclosedNotices: [],
    // Pages loaded again through Retry: [{family, at}].
    reloads: [],
    boxesClosed: 0, retries: 0, blockedBets: [], driverErrors: [], stuckExits: [], pageCrashes: [], liveCrashes: [], programStarts: 0, memory: [], roundTrips: [],
};
const bets = [];
let program = null;
const programs = [];

const ctx = {
    server, workdir, outageSeconds: short ? 10 : 20, floodMegabytes: short ? 8 : 32,
    roundTrips: figures.roundTrips,
    program: () => program,
    game: GAMES[0],
    pageDraw: () => pageDraw(program.session, ctx.game),
    async bet() {
        await ctx.pageReady();
        let bet;
        try {
            bet = await placeBet(program.session, ctx.game);
        } catch (error) {
            // Kept as a finding with a picture of the screen; the board is cleared for the next bet.
            const name = `blocked-bet-${figures.blockedBets.length + 1}.png`;
            await program.session.screenshotPng().then((png) => writeFileSync(join(out, name), png)).catch(() => {});
            figures.blockedBets.push(`${error.message.split("\n")[0]} (${name})`);
            await ctx.game.clear(program.session, (selector) => clickWhenFree(program.session, selector)).catch(() => {});
            return { family: ctx.game.family, outcome: "blocked", toasts: [], board: {}, drawId: null };
        }
        figures.betsTried += 1;
        if (bet.outcome === "accepted") figures.accepted += 1;
        else if (bet.outcome === "refused") figures.refused += 1;
        else figures.unanswered += 1;
        bets.push(bet);
        await collect();
        // The shell's answer time, after every bet (the receipt program runs now).
        ctx.roundTrips.push({ ms: await minimizeRoundTrip(program.session), duringHang: false, when: ctx.when });
        return bet;
    },
    async answerNoInternet() {
        if (!(await answerNoInternet(program.session))) return false;
        figures.retries += 1;
        figures.reloads.push({ family: ctx.game?.family, at: Date.now() });
        await afterPageLoad();
        return true;
    },
    // A page loaded again (Retry) shows its draw before the counter goes on.
    // The no-internet notice may come while the counter waits for the draw
    // (a failed game sync at the draw's end): it is answered and the wait
    // made again, a few times at the most.
    async pageReady() {
        const game = ctx.game;
        for (let attempt = 0; attempt < 3; attempt++) {
            await ctx.answerNoInternet();
            await program.session.waitInPage(`const left = ${game.timeLeft}; return ${game.ready} && left !== null && left !== undefined && ` +
                `left > ${game.lastBetLeft} && left <= ${secondsOf(game) - game.opensAfter};`,
            { timeoutMs: (secondsOf(game) + 30) * 1000, what: `a draw open for bets on the ${game.name} page` });
            if (!(await pageDraw(program.session, game)).noInternet) return;
        }
    },
    async waitForBox(title) {
        const deadline = Date.now() + 10000;
        while (Date.now() < deadline) {
            const closed = dismissBoxes([title]);
            if (closed) { figures.boxesClosed += closed; return true; }
            await sleep(250);
        }
        return false;
    },
};

async function afterPageLoad() {
    await program.session.waitInPage("return document.readyState === 'complete';", { what: "the page" });
    await installRecorder(program.session);
    await takeNotice();
}

// The unconfirmed-bets notice, read and closed: on every page load (a page
// shows the entries stored before it) and at each turn's end.
async function takeNotice() {
    const got = await readNotice(program.session, ctx.when).catch(() => null);
    if (got && got.entries.length && !got.closed) figures.unclosedNotices.push(`${ctx.when}: ${got.entries.length} entries, no close control`);
    if (got && !got.entries.length && got.stored !== 0) figures.unclosedNotices.push(`${ctx.when}: ${got.stored} stored entries, no notice shown`);
}

// Page errors from the recorder and from the page console in the program's output.
async function collect() {
    const got = await drainRecorder(program.session).catch(() => null);
    if (got) figures.pageErrors.push(...got.errors);
}

// The test build writes the pages' console to the program's standard error:
// "CONSOLE JS ERROR" lines are uncaught errors and unhandled rejections,
// "CONSOLE ERROR" lines the pages' own console.error calls.
function consoleLinesOf(p, kind) {
    return p.stderr().split("\n").filter((l) => l.includes(`CONSOLE ${kind} `));
}

// WebKit's own line for a cross-origin request that failed (the server
// stopped or the answer cut), logged under "JS ERROR" although the page's
// own failure handler runs: reported, not an uncaught error.
const REQUEST_FAILED = /CONSOLE JS ERROR (XMLHttpRequest|Fetch API) cannot load \S+ due to access control checks\.$/;

async function start({ lockedKeyring }) {
    if (lockedKeyring) lockKeyring();
    program = await startProgram({ dataHome, env: { BREVANTEL_E2E_WORKDIR: workdir.dir } });
    programs.push(program);
    figures.programStarts += 1;
    await program.loaded();
    await installRecorder(program.session);
    // With the keyring locked, remembering the password asks for the
    // keyring's password: the operator closes that box.
    const loggingIn = logIn(program, { ...USER, remember: true });
    const closer = setInterval(() => { figures.boxesClosed += dismissBoxes(BOX_TITLES); }, 500);
    try {
        await loggingIn;
    } finally {
        clearInterval(closer);
    }
    await afterPageLoad();
}

function pageIsGone(error) {
    return /invalid session id|no such window/.test(error.message) ||
        program.stderr().includes("web process ended") && !crashesSeen.has(program);
}
const crashesSeen = new Set();

// Ends the program whose page is gone: the session, then the process.
async function endProgram() {
    crashesSeen.add(program);
    await program.stop().catch(() => {});
    if (!program.exited()) {
        try { process.kill(program.pid(), "SIGKILL"); } catch { /* already gone */ }
    }
    await waitFor(() => program.exited(), { timeoutMs: 15000, what: "the program to end" }).catch(() => {});
}

async function restartProgram() {
    log("planned restart of the program");
    await collect();
    await takeNotice();
    await program.stop();
    try {
        await waitFor(() => program.exited(), { timeoutMs: 15000, what: "the program to exit" });
    } catch {
        // Kept as a finding; the program is ended so the day can go on.
        figures.stuckExits.push(`draw #${drawIndex}: the program was still running 15 s after its window was closed`);
        process.kill(program.pid(), "SIGKILL");
        await waitFor(() => program.exited(), { timeoutMs: 10000, what: "the program to be killed" });
    }
    await start({ lockedKeyring: false });
}

// Goes to the game's page through the switcher unless the counter is on it.
// The game's draw is set to start as the counter arrives (its running draw
// given the whole draw time), so a turn of the three games waits for no
// draw of a game the counter is not at.
async function goToGame(game) {
    ctx.game = game;
    await ctx.answerNoInternet();
    const path = await program.session.execute("return location.pathname;");
    if (path.toLowerCase() === game.page.toLowerCase()) return;
    // A page loaded again (Retry) takes clicks once its loader is gone.
    const here = GAMES.find((g) => g.page.toLowerCase() === path.toLowerCase());
    if (here) await program.session.waitInPage(`return ${here.ready};`, { timeoutMs: 20000, what: `the ${here.name} page ready` });
    await server.control("POST", "clock", { family: game.family, remain_time: secondsOf(game) });
    await switchToGamePage(program.session, game.page, { what: `the ${game.name} page`, click: (selector) => clickWhenFree(program.session, selector) });
    figures.switches += 1;
    await afterPageLoad();
}

// A stalled or failed answer can leave the no-internet notice over the page
// at any time: before the report panel or a claim the counter answers it, as
// an operator would, and waits for the page that Retry loads again.
async function noticeAnswered(game) {
    await ctx.answerNoInternet();
    await program.session.waitInPage(`return ${game.ready};`, { timeoutMs: 20000, what: `the ${game.name} page ready` });
}

// Waits until the page shows a draw the server is running, past the page's
// first seconds in which clicks are switched off, with time for a turn.
async function waitDrawOpen(game) {
    return waitFor(async () => {
        await ctx.answerNoInternet();
        const page = await pageDraw(program.session, game);
        const running = (await server.control("GET", "state")).games[game.family];
        return page.ready && String(page.id) === String(running.id) && running.open && page.timeLeft !== null &&
            page.timeLeft <= secondsOf(game) - game.opensAfter && page.timeLeft > game.lastBetLeft + TURN_LEAD_SECONDS && { page, server: running };
    }, { timeoutMs: (secondsOf(game) + 60) * 1000, stepMs: 300, what: `an open draw on the ${game.name} page with ${TURN_LEAD_SECONDS} s to bet` });
}

async function waitDrawEnd(game, drawId) {
    await waitFor(async () => String((await server.control("GET", "state")).games[game.family].id) !== String(drawId),
        { timeoutMs: (secondsOf(game) + 60) * 1000, stepMs: 500, what: `${game.name} draw ${drawId} to end` });
}

// Waits, one log read a step, until the page has spun every draw of the
// turn (a page whose count runs a second or two behind the server's spins
// after the server's end) and, on a card page, checked each one's win (the
// wheel's stop, later still with a late result answer) and run the
// end-of-draw step of the draw that ended at `endMs` (its first automatic
// claim reaches the server). A page that misses any of them is seen in the
// figures.
async function drawEndSeen(game, { drawId, lastDraw, endMs }) {
    const card = CARD_FAMILIES.includes(game.family);
    const draws = [];
    for (let id = Number(drawId); id <= Number(lastDraw); id++) draws.push({ id, from: 0, to: 0 });
    await waitFor(async () => {
        const { requests } = await server.control("GET", "requests");
        // The claim itself, not its preflight: the tally counts POSTs only.
        return (!card || requests.some((r) => r.method === "POST" && r.path === `/${game.family}/claim_all_tickets` && Date.parse(r.time) >= endMs)) &&
            tallyDraws({ requests, family: game.family, draws }).rows.every((r) => r.spins > 0 && (!card || r.checks > 0));
    }, { timeoutMs: 25000, stepMs: 500, what: `the ${game.name} page's spins${card ? ", result checks and end-of-draw step" : ""}` }).catch(() => {});
}

// The draws of one turn, each with the times within which its
// end-of-draw step belongs to it: from its end to the next draw's end (the
// first also from the page's arrival, the last until the counter leaves).
function turnDraws(game, { drawId, lastDraw, arrivedAt, firstEnd }) {
    const drawMs = secondsOf(game) * 1000;
    const count = Number(lastDraw) - Number(drawId) + 1;
    const leftAt = Date.now();
    return Array.from({ length: count }, (_, k) => ({
        family: game.family,
        id: Number(drawId) + k,
        // Not before the draw started: the step of a draw the page opened in belongs to that one.
        from: k === 0 ? Math.max(arrivedAt, firstEnd - drawMs) : firstEnd + k * drawMs,
        to: k === count - 1 ? leftAt : firstEnd + (k + 1) * drawMs,
    }));
}

// After the page's own sync at the draw's start its balance equals the server's.
async function checkBalance(game, drawId) {
    let last;
    try {
        await waitFor(async () => {
            const page = await pageDraw(program.session, game);
            const serverBalance = (await server.control("GET", "state")).operators.find((o) => o.username === USER.username).balance;
            last = { page: page.balance, server: serverBalance };
            return Number(page.balance) === serverBalance;
        }, { timeoutMs: 12000, stepMs: 400, what: "the balance" });
    } catch {
        figures.balanceMismatches.push({ game: game.name, drawId, ...last });
        log(`balance after ${game.name} draw ${drawId}: page ${last?.page}, server ${last?.server}`);
    }
}

// Memory of every process of the program and the page's own counts at a
// draw's end, kept in the figures and as a line of memory.jsonl (the long
// runs' table and chart are made from it, tests/soak/memory-chart.py).
async function sampleMemory(game, label) {
    const { mib, byProcess } = treeMemory(program.pid());
    const sample = {
        label, mib, byProcess, family: game.family, game: game.name, draw: figures.draws, program: figures.programStarts,
        at: new Date().toISOString(), minutes: (Date.now() - started) / 60000, page: await pageCounts(program.session),
    };
    figures.memory.push(sample);
    appendFileSync(join(out, "memory.jsonl"), JSON.stringify(sample) + "\n");
    return mib;
}

// --- the run ---
for (const game of GAMES) {
    await server.control("POST", "clock", { family: game.family, draw_seconds: secondsOf(game), remain_time: secondsOf(game) });
}
log(`draws of ${drawSeconds} s (cards ${cardDrawSeconds} s); ${short ? "short run" : `${opts.minutes} minutes`}`);
await start({ lockedKeyring: true });

// Sets the running draw's result to a box the counter staked on in an
// accepted, standing ticket of this draw, so that it wins.
async function makeAWin(game, drawId) {
    const state = await server.control("GET", "state?bids=1");
    const winning = (t) => Object.entries(t.bids).find(([k, v]) => Number(v) > 0 && game.winningResult(k));
    const ticket = state.tickets.find((t) => t.family === game.family && String(t.game_id) === String(drawId) &&
        t.status === "" && t.username === USER.username && winning(t));
    if (!ticket || !state.games[game.family].open) return null;
    await server.control("POST", "clock", { family: game.family, result: game.winningResult(winning(ticket)[0]) });
    return { family: game.family, ticketId: ticket.ticket_id, drawId };
}

// The counter claims the win by its ticket id once the server has closed the
// draw, before the card page's automatic claims (on by default, after every
// card draw) take it.
async function claimWin(game, win) {
    await waitFor(async () => {
        const running = (await server.control("GET", "state")).games[game.family];
        return String(running.id) !== String(win.drawId) || !running.open;
    }, { timeoutMs: (secondsOf(game) + 30) * 1000, stepMs: 300, what: `${game.name} draw ${win.drawId} to close` });
    await noticeAnswered(game);
    const message = await claimByTicketId(program.session, game, win.ticketId);
    figures.claimsById.push({ ...win, message });
    if (!/^Congratulation you won/.test(message)) figures.officeProblems.push(`claim of ${game.name} ticket ${win.ticketId}: "${message}"`);
}

const started = Date.now();
let restarted = false;

let errorsInARow = 0;
let drawIndex = 0;
for (;;) {
    const short_done = short && drawIndex >= 7;
    if (short_done || (!short && Date.now() - started > runMs)) break;
    if (program.exited()) {
        figures.unexpectedExits.push({ draw: drawIndex, code: await program.exitCode(), stderr: program.stderr().slice(-2000) });
        log("the program exited unplanned; starting it again");
        await start({ lockedKeyring: false });
    }
    // A fault of the run itself (not of the terminal) is kept and the day goes on.
    try {
        const turnStarted = Date.now();
        const game = PLAYED[drawIndex % PLAYED.length];
        doing = `going to the ${game.name} page (turn #${drawIndex})`;
        await goToGame(game);
        const arrivedAt = Date.now();
        doing = `waiting for an open draw on the ${game.name} page (turn #${drawIndex})`;
        const { page, server: running } = await waitDrawOpen(game);
        const drawId = page.id;
        const plan = faultPlan(drawIndex, { short, kinds: faultKinds, games: PLAYED.length });
        log(`${game.name} draw ${drawId} (#${drawIndex}) at ${page.timeLeft} s left: ${plan.length ? plan.join(", ") : "plain"}`);
        ctx.when = `${game.name} draw ${drawId} ${plan.join("+") || "plain"}`;

        for (const kind of plan) {
            doing = `injecting ${kind} in ${ctx.when}`;
            figures.faults[kind] += 1;
            try {
                const problems = await FAULTS[kind](ctx);
                figures.faultProblems.push(...problems.map((p) => `${kind} (${game.name} draw ${drawId}): ${p}`));
            } catch (error) {
                figures.faultProblems.push(`${kind} (${game.name} draw ${drawId}): ${error.message}`);
            }
        }
        doing = `betting, claiming and at the report panel in ${ctx.when}`;
        // A busy counter: one or two more boards in every draw.
        const extra = 1 + (drawIndex % 2);
        for (let i = 0; i < extra; i++) {
            const now = await pageDraw(program.session, game).catch(() => null);
            if (!now || now.timeLeft === null || now.timeLeft <= game.lastBetLeft || String(now.id) !== String(drawId)) break;
            await ctx.bet();
        }
        // Some draws: the report panel (cancel the newest ticket, reprint,
        // daily report); an autoBet board; a draw the counter wins.
        if (drawIndex % 4 === 3) {
            await noticeAnswered(game);
            figures.reportVisits.push(await reportVisit(program.session));
        }
        if (drawIndex % 5 === 4) {
            await ctx.pageReady();
            const bet = await autoBetDraw(program.session, game);
            bets.push(bet);
            figures.autoBets += 1;
            if (bet.outcome !== "accepted") figures.officeProblems.push(`autoBet in ${game.name} draw ${bet.drawId}: ${bet.outcome} (${bet.toasts.join(" | ")})`);
        }
        const win = drawIndex % 5 !== 4 && drawIndex % 4 === 1 ? await makeAWin(game, (await pageDraw(program.session, game)).id) : null;
        figures.roundTrips.push({ ms: await minimizeRoundTrip(program.session), duringHang: false, when: ctx.when });
        figures.boxesClosed += dismissBoxes(BOX_TITLES);
        if (win) await claimWin(game, win);

        // Bets a fault held up past the draw's betting went into the next
        // draw: the counter waits for the end of the draw it bet in last.
        const lastBet = bets.at(-1);
        let lastDraw = lastBet && lastBet.at >= turnStarted && Number(lastBet.drawId) > Number(drawId) ? lastBet.drawId : drawId;
        doing = `waiting for the end of ${game.name} draw ${lastDraw} (${ctx.when})`;
        await waitDrawEnd(game, lastDraw);
        // A failed or stalled game sync at that end shows in the draw after
        // it: the counter stays for it and bets in it as the page lets it
        // (a page on the ended draw's id sends that id).
        if (plan.some((kind) => FAULT_SETS.sync.includes(kind))) {
            lastDraw = String(Number(lastDraw) + 1);
            doing = `betting in ${game.name} draw ${lastDraw}, after ${ctx.when}`;
            const bet = await ctx.bet();
            const problems = expectOutcome(bet, "accepted", `a bet in the draw after the game sync's fault (page on draw ${bet.drawId})`);
            figures.faultProblems.push(...problems.map((p) => `${plan.join("+")} (${game.name} draw ${drawId}): ${p}`));
            doing = `waiting for the end of ${game.name} draw ${lastDraw} (${ctx.when})`;
            await waitDrawEnd(game, lastDraw);
        }
        const firstEnd = Date.parse(running.end_time);
        doing = `waiting for the spins and end-of-draw step of ${ctx.when}`;
        await drawEndSeen(game, { drawId, lastDraw, endMs: firstEnd + (Number(lastDraw) - Number(drawId)) * secondsOf(game) * 1000 });
        figures.turnDraws.push(...turnDraws(game, { drawId, lastDraw, arrivedAt, firstEnd }));
        doing = `checking the balance after ${ctx.when}`;
        await checkBalance(game, lastDraw);
        await takeNotice();
        await collect();
        figures.draws += 1;
        figures.drawsByFamily[game.family] += 1;
        await sampleMemory(game, `after ${game.name} draw ${drawId}`);
        drawIndex += 1;
        errorsInARow = 0;
    } catch (error) {
        drawIndex += 1;
        if (pageIsGone(error)) {
            // The page's web process crashed (this build does not load it
            // again): kept as a finding; the counter starts the program anew.
            figures.liveCrashes.push(`draw #${drawIndex - 1}: ${error.message.split("\n")[0]}`);
            log(`the page is gone (${error.message.split("\n")[0]}); starting the program again`);
            await endProgram();
            await start({ lockedKeyring: false });
            continue;
        }
        figures.driverErrors.push(`draw #${drawIndex - 1}: ${error.message.split("\n")[0]}`);
        log(`run error: ${error.stack}`);
        await program.session.screenshotPng().then((png) => writeFileSync(join(out, `run-error-${figures.driverErrors.length}.png`), png)).catch(() => {});
        if (++errorsInARow >= 3) {
            log("three errors in a row: starting the program again");
            await endProgram();
            await start({ lockedKeyring: false });
            errorsInARow = 0;
        }
    }

    const half = short ? drawIndex === 4 : Date.now() - started > runMs / 2;
    if (!restarted && half) {
        restarted = true;
        doing = "restarting the program half-way";
        await restartProgram();
    }
}

// --- the figures ---
// A bet still waiting for its answer gets it or goes to the notice (at its
// draw's end at the latest): the counter waits for that and reads the notice.
doing = "waiting for the last answers and reading the notice";
await waitFor(async () => !(await pageDraw(program.session, ctx.game)).pendingBids,
    { timeoutMs: (secondsOf(ctx.game) + 30) * 1000, stepMs: 500, what: "the last bets' answers" }).catch(() => {});
await takeNotice();
doing = "reading the figures";
await collect();
restoreWindow();
const jsErrors = programs.flatMap((p) => consoleLinesOf(p, "JS ERROR"));
figures.consoleErrors = jsErrors.filter((l) => !REQUEST_FAILED.test(l));
figures.requestsFailed = jsErrors.filter((l) => REQUEST_FAILED.test(l));
figures.pageConsoleErrors = programs.flatMap((p) => consoleLinesOf(p, "ERROR"));
figures.pageCrashes = programs.flatMap((p) => p.stderr().split("\n").filter((l) => l.includes("web process ended")));
const state = await server.control("GET", "state?bids=1");
const tickets = state.tickets.filter((t) => t.username === USER.username && t.family in RECEIPT_NAMES);
const { events } = await server.control("GET", "events");
const swallowed = new Set(events.filter((e) => e.direction === "swallowed").map((e) => e.args[0].ticket_id));
figures.notices = noticesRead.length;
const ledger = checkReceipts({ tickets, calls: workdir.calls(), notices: noticesRead, swallowed, gameNames: RECEIPT_NAMES });
const claimedByHand = new Set(figures.claimsById.filter((c) => /^Congratulation you won/.test(c.message)).map((c) => String(c.ticketId)));
const otherReceipts = checkClaimAndCancelReceipts({ tickets, calls: workdir.calls(), claimedByHand });

// A bid the counter placed is either booked or refused with a toast on screen.
const lostSilently = lostWithoutToast({ bets: bets.filter((b) => b.outcome !== "blocked"), tickets, refusalToasts: REFUSAL_TOASTS });
const { requests } = await server.control("GET", "requests");
// Spins, result checks and end-of-draw steps of every card draw played.
const tallies = CARD_FAMILIES.map((family) => {
    const draws = figures.turnDraws.filter((d) => d.family === family);
    return { family, draws, ...tallyDraws({ requests, family, draws }) };
});
const drawTally = {
    rows: tallies.flatMap((t) => t.rows.map((r) => ({ family: t.family, ...r }))),
    strayChecks: tallies.flatMap((t) => t.strayChecks.map((id) => ({ family: t.family, id }))),
};

doing = "stopping the program and the server";
await program.stop();
await server.stop();
clearTimeout(bound);
// The server's draws, with the ends they had, from the state file it wrote on stopping.
const { clocks } = JSON.parse(readFileSync(join(out, "server-state.json"), "utf8")).state;
const interrupted = reloadInterruptedDraws(figures.reloads, clocks);
for (const row of drawTally.rows) row.interrupted = interrupted.has(`${row.family}|${row.id}`);
const underAnotherId = drawsUnderAnotherId({ events, requests, clocks, onPage: figures.turnDraws, interrupted });

const report = figuresTable({ figures, ledger, otherReceipts, lostSilently, drawTally, underAnotherId, swallowed: swallowed.size, short, drawSeconds, cardDrawSeconds, minutes: Number(opts.minutes), kinds: faultKinds });
writeFileSync(join(out, "figures.json"), JSON.stringify({ figures, ledger, otherReceipts, lostSilently, drawTally, underAnotherId, notices: noticesRead, swallowed: [...swallowed] }, null, 2));
writeFileSync(join(out, "figures.md"), report.table);
console.log(report.table);
if (report.failures.length) {
    console.log("SOAK FAILED:\n- " + report.failures.join("\n- "));
    process.exit(1);
}
console.log("soak passed");
