// A bet whose answer is late when the operator switches game, in the real
// program: demo2 bets on the 12-card page, the server books the bet and
// answers 4 s late, and the operator presses the 16-card tile at once. The
// move waits for the answer, so the receipt is printed once, and the
// 16-card page shows the server's balance with nothing left unconfirmed.
import { test } from "node:test";
import assert from "node:assert/strict";
import { waitFor } from "./webdriver.js";
import { startProgram } from "./program.js";
import { startDemoServer } from "./demo-server.js";
import { logInToGamePage } from "./login-steps.js";
import { cardPageReady, pressBet, stakeCard } from "./lucky-card-steps.js";
import { switchToGamePage } from "./switcher-steps.js";
import { decodeReceipt, recordingWorkdir } from "./receipt-recorder.js";

test("a page left through its switcher tile with a bet's answer 4 s late prints that bet's receipt once", async () => {
    const server = await startDemoServer();
    const workdir = recordingWorkdir();
    let program;
    try {
        for (const family of ["lucky_card", "lucky_card_timer_16"]) {
            await server.control("POST", "clock", { family, remain_time: 100, frozen: true });
        }
        program = await startProgram({ env: { BREVANTEL_E2E_WORKDIR: workdir.dir } });
        const session = program.session;
        await logInToGamePage(program, "demo2", "demo2pass", { page: "game/game.html", what: "the 12-card page" });
        await cardPageReady(session, "the 12-card page");

        await server.control("POST", "bid_fault", { mode: "delay_success", family: "lucky_card", delay_ms: 4000 });
        await stakeCard(session, 10, "JH");
        await pressBet(session);
        await session.waitInPage("return pendingBids.waiting.length === 1;", { what: "the bet sent" });
        const ticketId = await session.execute("return pendingBids.waiting[0].ticketId;");
        await switchToGamePage(session, "sixteencard/sixteen_card.html", { what: "the 16-card page" });

        // The receipt program runs on its own; its call is recorded a little later.
        const calls = await waitFor(() => workdir.calls().length > 0 && workdir.calls(), { timeoutMs: 10000, what: "the receipt program" });
        assert.deepEqual(calls.map((c) => [c.args[0], c.args[1], decodeReceipt(c.args[2]).ticket_id]), [["lucky_card", "bet_details", ticketId]]);
        const { operators } = await server.control("GET", "state");
        assert.equal(operators.find((o) => o.username === "demo2").balance, 4990, "the bet was booked");
        await session.waitInPage("return typeof showUnconfirmedBets === 'function' && $('.user_balance').text() === '4990';",
            { what: "the server's balance on the 16-card page" });
        assert.deepEqual(await session.execute("return [localStorage.getItem('unconfirmed_bets'), $('#unconfirmedBets').length];"), [null, 0]);
    } finally {
        await program?.stop();
        await server.stop();
    }
});
