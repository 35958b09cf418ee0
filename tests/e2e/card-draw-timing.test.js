// Each card draw's moments happen once in the real program, whether the game
// server answers at once or late: two draws at ordinary timing, then two
// with every current-game answer 1.5 s late. Per draw: one result request
// (one spin), one result check of that draw, one end-of-draw step; no result
// check of a draw the page did not spin.
import { test } from "node:test";
import assert from "node:assert/strict";
import { startProgram } from "./program.js";
import { startDemoServer } from "./demo-server.js";
import { logInToGamePage } from "./login-steps.js";
import { cardPageReady } from "./lucky-card-steps.js";
import { switchToGamePage } from "./switcher-steps.js";
import { assertOncePerDraw } from "./draw-tally.js";

// The shortest draw that still leaves a betting close (at 20 s left) after
// the page has learned the draw late.
const DRAW_SECONDS = 25;
const LATE_MS = 1500;

const EDITIONS = [
    { name: "12 cards", page: "game/game.html", family: "lucky_card" },
    { name: "16 cards", page: "sixteencard/sixteen_card.html", family: "lucky_card_timer_16" },
];

async function openCardPage(program, edition) {
    // A page load takes long on a busy machine.
    await logInToGamePage(program, "demo2", "demo2pass", { page: EDITIONS[0].page, what: "the 12-card page", timeoutMs: 60000 });
    await cardPageReady(program.session, EDITIONS[0].page);
    if (edition !== EDITIONS[0]) {
        await switchToGamePage(program.session, edition.page, { what: `the ${edition.name} page` });
    }
    await cardPageReady(program.session, edition.page);
    // End-of-draw steps are seen by their automatic claims.
    await program.session.execute("localStorage.setItem('autoClaim', 'true');");
}

// Waits until the page has learned draw `id` (or a later one), `draws` draws from now.
async function pageReaches(session, id, draws) {
    await session.waitInPage(`return Number(CURRENT_GAME_ID) >= ${id};`,
        { timeoutMs: (draws * DRAW_SECONDS + 20) * 1000, stepMs: 200, what: `the page to learn draw ${id}` });
}

for (const edition of EDITIONS) {
    test(`${edition.name}: one spin, one result check and one end-of-draw step per draw, answers at once or 1.5 s late`,
        { timeout: (8 * DRAW_SECONDS + 150) * 1000 }, async () => {
            const server = await startDemoServer();
            let program;
            try {
                await server.control("POST", "clock", { family: edition.family, draw_seconds: DRAW_SECONDS, remain_time: DRAW_SECONDS });
                program = await startProgram();
                await openCardPage(program, edition);
                const session = program.session;
                // Counted from the first draw the page sees start.
                const openedIn = Number(await session.execute("return CURRENT_GAME_ID;"));
                const first = openedIn + 1;
                await pageReaches(session, first, 2);
                const running = (await server.control("GET", "state")).games[edition.family];
                assert.equal(running.id, first, "the page learned the draw while it ran");
                const firstEnd = Date.parse(running.end_time);

                await pageReaches(session, first + 2, 2);
                await server.control("POST", "delay", { path: `/${edition.family}/get_current_game`, delay_ms: LATE_MS, times: 1000 });
                await pageReaches(session, first + 4, 2);
                await server.control("DELETE", "delay");

                const { requests } = await server.control("GET", "requests");
                assertOncePerDraw({ requests, family: edition.family, first, firstEnd, seconds: DRAW_SECONDS, count: 4 });
            } finally {
                await program?.stop();
                await server.stop();
            }
        });
}
