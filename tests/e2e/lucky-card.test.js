// The two Lucky Card pages in the real program against the demo game server:
// demo2, granted only the card games, lands on the 12-card page, bets, gets
// the bet receipt from the receipt program and sees the wheel land on the
// declared result; then switches to the 16-card page and does the same.
import { test } from "node:test";
import assert from "node:assert/strict";
import { waitFor } from "./webdriver.js";
import { startProgram } from "./program.js";
import { startDemoServer } from "./demo-server.js";
import { logInToGamePage } from "./login-steps.js";
import { cardPageReady, pressBet, stakeCard } from "./lucky-card-steps.js";
import { switchToGamePage } from "./switcher-steps.js";
import { decodeReceipt, recordingWorkdir } from "./receipt-recorder.js";

const EDITIONS = [
    {
        page: "game/game.html",
        family: "lucky_card",
        receiptName: "lucky_card",
        cell: "JH",
        result: { res_1: "Q", res_2: "heart", res_3: "7x" },
        // Face ring 10 turns + 2 sectors of 30 degrees; suit ring 13 1/3 turns + 3 sectors.
        angles: [3600 + 2 * 30, 4800 + 3 * 30],
    },
    {
        page: "sixteencard/sixteen_card.html",
        family: "lucky_card_timer_16",
        receiptName: "sixteen_card",
        cell: "AH",
        result: { res_1: "K", res_2: "dimond", res_3: "12x" },
        angles: [3600 + 3 * 22.5, 3600 + 3 * 22.5],
    },
];

async function playRound(program, server, workdir, edition) {
    const session = program.session;
    await cardPageReady(session, edition.page);
    const receiptsBefore = workdir.calls().length;
    await stakeCard(session, 10, edition.cell);
    await pressBet(session);

    const call = await waitFor(() => workdir.calls().length > receiptsBefore && workdir.calls()[receiptsBefore],
        { what: `the receipt program for ${edition.page}` });
    const [gameName, kind, gameData] = call.args;
    const receipt = { game: gameName, kind, quoted: /^".*"$/.test(gameData), record: decodeReceipt(gameData) };
    const game = await session.execute("return [String(CURRENT_GAME_ID), usDashedTimeStamp(new Date(CURRENT_GAME_END_TIME))];");
    assert.equal(receipt.game, edition.receiptName);
    assert.equal(receipt.kind, "bet_details");
    assert.equal(receipt.quoted, true);
    assert.equal(receipt.record.terminal_name, "demo2");
    assert.equal(String(receipt.record.game_id), game[0]);
    assert.equal(receipt.record.draw_time, game[1]);
    assert.deepEqual(receipt.record.table_data, [[edition.cell, "10"]]);

    // The draw closes on the server (its result declared); the page's count
    // is brought to the spin instead of waiting 90 s.
    await server.control("POST", "clock", { family: edition.family, remain_time: 11, frozen: true });
    await session.execute("set_round_seconds(11);");
    const landed = await session.waitInPage(
        "return window.__roundEnded && [final_position1, final_position2, $('#roulette-wheel1')[0].style.transform, $('#roulette-wheel2')[0].style.transform];",
        { timeoutMs: 20000, what: `the wheel's reveal on ${edition.page}` });
    const [face, suit] = edition.angles;
    assert.deepEqual(landed, [face, suit, `translate(-50%, -50%) rotate(${face}deg)`, `translate(-50%, -50%) rotate(-${suit}deg)`]);
}

// Marks the round's end (the wheel's callback asks for the win check).
async function watchRoundEnd(program) {
    await program.session.execute("const check = window.check_result; window.check_result = (id) => { window.__roundEnded = true; return check(id); };");
}

test("demo2 plays a 12-card and a 16-card round: receipts printed, the wheel lands on the declared result", async () => {
    const server = await startDemoServer();
    const workdir = recordingWorkdir();
    let program;
    try {
        for (const edition of EDITIONS) {
            await server.control("POST", "clock", { family: edition.family, remain_time: 100, frozen: true, result: edition.result });
        }
        program = await startProgram({ env: { BREVANTEL_E2E_WORKDIR: workdir.dir } });
        await logInToGamePage(program, "demo2", "demo2pass", { page: EDITIONS[0].page, what: "the 12-card page" });
        await watchRoundEnd(program);
        await playRound(program, server, workdir, EDITIONS[0]);

        await switchToGamePage(program.session, EDITIONS[1].page, { what: "the 16-card page" });
        await program.session.waitInPage("return typeof check_result === 'function';", { what: "the 16-card page's scripts" });
        await watchRoundEnd(program);
        await playRound(program, server, workdir, EDITIONS[1]);

        const state = await server.control("GET", "state");
        assert.equal(state.operators.find((o) => o.username === "demo2").balance, 5000 - 20, "both bids were booked");
    } finally {
        await program?.stop();
        await server.stop();
    }
});
