// The faults a soak run injects, each with what the counter does around it
// and what the page must show. Every `run(ctx)` returns a list of problems
// (empty when the terminal handled the fault as it should). `ctx.game` is
// the row of games.mjs whose page the counter is at.
import { waitFor } from "../e2e/webdriver.js";
import { minimizeRoundTrip } from "./probes.mjs";

export const expectOutcome = (bet, outcome, what) =>
    bet.outcome === outcome ? [] : [`${what}: the bet was ${bet.outcome} (toasts: ${bet.toasts.join(" | ") || "none"}` +
        (bet.secondsLeft ? `; staked from ${bet.secondsLeft.stakedFrom} s left, sent at ${bet.secondsLeft.sentAt} s left)` : ")")];

async function waitConnected(ctx, timeoutMs) {
    await waitFor(async () => (await ctx.pageDraw()).connected, { timeoutMs, what: "the event channel back" });
}

export const FAULTS = {
    // The event channel is lost for a while; the counter keeps betting.
    async channel_down(ctx) {
        await ctx.server.control("POST", "channel", { down_seconds: ctx.outageSeconds });
        await waitFor(async () => !(await ctx.pageDraw()).connected, { timeoutMs: 10000, what: "the page to lose the event channel" });
        const offline = await ctx.bet();
        const problems = expectOutcome(offline, "refused", "a bet while the channel was down");
        await waitConnected(ctx, (ctx.outageSeconds + 15) * 1000);
        problems.push(...expectOutcome(await ctx.bet(), "accepted", "the first bet after the channel came back"));
        return problems;
    },
    // The server books a bid but its answer never arrives; the next bid must
    // still print its own receipt.
    async swallow_success(ctx) {
        await ctx.server.control("POST", "bid_fault", { mode: "swallow_success", family: ctx.game.family });
        await ctx.bet();
        return expectOutcome(await ctx.bet(), "accepted", "the bet after a lost answer");
    },
    async bid_failed(ctx) {
        await ctx.server.control("POST", "bid_fault", { mode: "fail", family: ctx.game.family, message: "Server busy" });
        return expectOutcome(await ctx.bet(), "refused", "a bet the server refused");
    },
    // The next answer the page asks in every draw (askedEveryDraw) fails with 500.
    async http_500(ctx) {
        await ctx.server.control("POST", "script", {
            path: ctx.game.askedEveryDraw, status: 500,
            envelope: { status: "error", message: "Internal Server Error", extras: [] },
        });
        await ctx.bet();
        await ctx.answerNoInternet();
        return [];
    },
    // The next draw's details come back as an HTML page.
    async http_html(ctx) {
        await ctx.server.control("POST", "script", {
            path: `/${ctx.game.family}/get_current_game`, body: "<html><body>Bad Gateway</body></html>",
            content_type: "text/html; charset=utf-8",
        });
        await ctx.bet();
        return [];
    },
    // The next answer the page asks in every draw stalls for 30 s.
    async http_stall(ctx) {
        await ctx.server.control("POST", "script", { path: ctx.game.askedEveryDraw, delay_ms: 30000 });
        return expectOutcome(await ctx.bet(), "accepted", "a bet while the balance answer stalled");
    },
    // The next game sync (get_current_game, asked at the draw's end on every
    // page) fails with 500, or comes 30 s late: the page must not run the
    // next draw under the ended draw's id.
    async sync_failed(ctx) {
        await ctx.server.control("POST", "script", {
            path: `/${ctx.game.family}/get_current_game`, status: 500,
            envelope: { status: "error", message: "Internal Server Error", extras: [] },
        });
        return expectOutcome(await ctx.bet(), "accepted", "a bet before the failed game sync");
    },
    async sync_stalled(ctx) {
        await ctx.server.control("POST", "script", { path: `/${ctx.game.family}/get_current_game`, delay_ms: 30000 });
        return expectOutcome(await ctx.bet(), "accepted", "a bet before the stalled game sync");
    },
    // A slow network for a while: the page's next draw details, its next
    // result and the next bid answers come 1-4 s late (each its own delay).
    async slow_network(ctx) {
        const late = () => 1000 + Math.floor(Math.random() * 3000);
        const family = ctx.game.family;
        const delays = [
            ...Array.from({ length: 4 }, () => ({ path: `/${family}/get_current_game`, delay_ms: late() })),
            ...Array.from({ length: 2 }, () => ({ path: `/${family}/get_game_result`, delay_ms: late() })),
            ...Array.from({ length: 3 }, () => ({ event: "bidd_success", delay_ms: late() })),
        ];
        await ctx.server.control("POST", "delay", delays);
        const problems = expectOutcome(await ctx.bet(), "accepted", "a bet whose answer came late");
        problems.push(...expectOutcome(await ctx.bet(), "accepted", "a second bet whose answer came late"));
        return problems;
    },
    // The game server stops and starts again (its books kept).
    async server_restart(ctx) {
        await ctx.bet();
        await ctx.server.restart(3000);
        await ctx.answerNoInternet();
        await waitConnected(ctx, 30000);
        return expectOutcome(await ctx.bet(), "accepted", "the first bet after the server restart");
    },
    // The receipt program hangs: the shell must keep answering meanwhile.
    async receipt_hang(ctx) {
        ctx.workdir.setModes([{ mode: "hang", seconds: 20 }]);
        const problems = expectOutcome(await ctx.bet(), "accepted", "a bet whose receipt program hangs");
        for (let i = 0; i < 5; i++) {
            ctx.roundTrips.push({ ms: await minimizeRoundTrip(ctx.program().session), duringHang: true, when: ctx.when });
        }
        problems.push(...expectOutcome(await ctx.bet(), "accepted", "a bet while another receipt hangs"));
        return problems;
    },
    async receipt_exit(ctx) {
        ctx.workdir.setModes([{ mode: "exit", code: 3 }]);
        const problems = expectOutcome(await ctx.bet(), "accepted", "a bet whose receipt program fails");
        const box = await ctx.waitForBox("Receipt printer");
        if (!box) problems.push("no print error box after the receipt program exited with 3");
        return problems;
    },
    async receipt_killed(ctx) {
        ctx.workdir.setModes([{ mode: "hang", seconds: 600 }]);
        const calls = ctx.workdir.calls().length;
        const problems = expectOutcome(await ctx.bet(), "accepted", "a bet whose receipt program is killed");
        const call = await waitFor(() => ctx.workdir.calls()[calls], { timeoutMs: 10000, what: "the receipt program call" });
        process.kill(call.pid, "SIGKILL");
        const box = await ctx.waitForBox("Receipt printer");
        if (!box) problems.push("no print error box after the receipt program was killed");
        return problems;
    },
    async receipt_flood(ctx) {
        ctx.workdir.setModes([{ mode: "flood", megabytes: ctx.floodMegabytes }]);
        return expectOutcome(await ctx.bet(), "accepted", "a bet whose receipt program floods its output");
    },
};

export const FAULT_KINDS = Object.keys(FAULTS);

// The faults that fail or stall a page's game sync on every page (an HTML
// answer, 500, 30 s late): `--faults sync`. A turn with one of them stays on
// its page for the draw after the sync and bets in it.
export const FAULT_SETS = { sync: ["http_html", "sync_failed", "sync_stalled"] };

// Which faults each draw gets: the short run pairs them so that every kind
// comes at least once in a few draws (a failed or stalled game sync, a
// swallowed answer on a card page and on Andar Bahar); the long run injects one every other draw, with
// plain draws between, each kind on `games` faulted draws in a row (one per
// game played in turn) before the next kind. With an even number of games,
// every other turn starts on a faulted draw, or the faults would meet only
// every other game.
export function faultPlan(drawIndex, { short, kinds = FAULT_KINDS, games = 3 }) {
    if (short) {
        const pairs = [
            ["channel_down", "receipt_exit"],
            ["swallow_success", "receipt_flood", "sync_failed"],
            ["bid_failed", "http_500"],
            ["receipt_hang", "http_html"],
            ["server_restart", "slow_network"],
            ["receipt_killed", "http_stall"],
            ["swallow_success", "sync_stalled"],
        ];
        return pairs[drawIndex] ?? [];
    }
    const shift = games % 2 === 0 ? Math.floor(drawIndex / games) % 2 : 0;
    if ((drawIndex + shift) % 2 === 0) return [];
    const faultNumber = Math.floor(drawIndex / 2);
    return [kinds[Math.floor(faultNumber / games) % kinds.length]];
}
