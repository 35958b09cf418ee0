// A card page in the real program whose game sync at the wheel's stop gets
// no answer for 100 s: the page asks again, learns the next draw while it
// runs, sends a bet placed early in it for that draw (booked, its receipt
// printed), and spins that draw once.
import { test } from "node:test";
import assert from "node:assert/strict";
import { waitFor } from "./webdriver.js";
import { startProgram } from "./program.js";
import { startDemoServer } from "./demo-server.js";
import { logInToGamePage } from "./login-steps.js";
import { cardPageReady, pressBet, stakeCard } from "./lucky-card-steps.js";
import { assertOncePerDraw } from "./draw-tally.js";
import { decodeReceipt, recordingWorkdir } from "./receipt-recorder.js";

// Long enough for a bet some seconds into a draw, before its close at 20 s left.
const DRAW_SECONDS = 40;
// Seconds into the next draw at which the bet is placed: the page has had
// time to ask again for the game after the stalled answer.
const BET_AFTER = 6;
const STALL_MS = 100000;
const PAGE = "game/game.html";
const FAMILY = "lucky_card";

const running = async (server) => (await server.control("GET", "state")).games[FAMILY];

async function pageReaches(session, id) {
    await session.waitInPage(`return Number(CURRENT_GAME_ID) >= ${id};`,
        { timeoutMs: (2 * DRAW_SECONDS + 20) * 1000, stepMs: 200, what: `the page to learn draw ${id}` });
}

test("12 cards: a game sync stalled at the wheel's stop; the next draw is learned, bet on and spun once",
    { timeout: (6 * DRAW_SECONDS + 150) * 1000 }, async () => {
        const server = await startDemoServer();
        const workdir = recordingWorkdir();
        let program;
        try {
            await server.control("POST", "clock", { family: FAMILY, draw_seconds: DRAW_SECONDS, remain_time: DRAW_SECONDS });
            program = await startProgram({ env: { BREVANTEL_E2E_WORKDIR: workdir.dir } });
            const session = program.session;
            await logInToGamePage(program, "demo2", "demo2pass", { page: PAGE, what: "the 12-card page", timeoutMs: 60000 });
            await cardPageReady(session, PAGE);
            // End-of-draw steps are seen by their automatic claims.
            await session.execute("localStorage.setItem('autoClaim', 'true');");

            // A draw the page sees start, so it closes and spins it.
            const stalled = Number(await session.execute("return CURRENT_GAME_ID;")) + 1;
            await pageReaches(session, stalled);
            const stalledEnd = Date.parse((await running(server)).end_time);
            // Once the wheel asks for the draw's result, the next game sync
            // is the stop callback's: it is answered 100 s late.
            await waitFor(async () => {
                const { requests } = await server.control("GET", "requests");
                return requests.some((r) => r.path === `/${FAMILY}/get_game_result` && new URLSearchParams(r.body).get("game_id") === String(stalled));
            }, { timeoutMs: (DRAW_SECONDS + 10) * 1000, stepMs: 200, what: "the spin of the draw" });
            await server.control("POST", "delay", { path: `/${FAMILY}/get_current_game`, delay_ms: STALL_MS });

            const next = stalled + 1;
            await waitFor(async () => {
                const game = await running(server);
                return game.id === next && game.remain_time <= DRAW_SECONDS - BET_AFTER;
            }, { timeoutMs: (DRAW_SECONDS + 10) * 1000, stepMs: 200, what: `the server to run draw ${next} for ${BET_AFTER} s` });
            await stakeCard(session, 10, "JH");
            await pressBet(session);
            const [bid] = await waitFor(async () => {
                const { events } = await server.control("GET", "events");
                const sent = events.filter((e) => e.direction === "in" && e.event === "bid_placed");
                return sent.length > 0 && sent.map((e) => e.args[0]);
            }, { stepMs: 200, what: "the bet" });
            assert.equal(String(bid.game_id), String(next), "the bet went out for the running draw");
            const call = await waitFor(() => workdir.calls()[0], { what: "the bet receipt" });
            assert.equal(String(decodeReceipt(call.args[2]).game_id), String(next));
            const { events } = await server.control("GET", "events");
            assert.equal(events.filter((e) => e.direction === "in" && e.event === "bid_placed").length, 1, "the bet went out once");
            const state = await server.control("GET", "state");
            assert.equal(state.operators.find((o) => o.username === "demo2").balance, 5000 - 10, "the bet was booked");

            await pageReaches(session, next + 1);
            const { requests } = await server.control("GET", "requests");
            assertOncePerDraw({ requests, family: FAMILY, first: stalled, firstEnd: stalledEnd, seconds: DRAW_SECONDS, count: 2 });
        } finally {
            await program?.stop();
            await server.stop();
        }
    });
