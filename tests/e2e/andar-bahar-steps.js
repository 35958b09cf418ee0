// Steps on the Andar Bahar page shared by the scenarios and the render stress.
import { startDemoServer } from "./demo-server.js";
import { logInToAndarBahar } from "./login-steps.js";
import { startProgram } from "./program.js";
import { recordingWorkdir } from "./receipt-recorder.js";

// Runs `scenario({ server, workdir, program })` with a fresh demo server whose
// Andar Bahar draw is held 100 s from its end (bids land in it), the program
// recording its receipts in `workdir`, and demo1 logged in to the Andar Bahar
// page; stops program and server afterwards. `run` is filled as they start,
// so a caller still has the program (and its log) after a failure.
export async function atAndarBahar(scenario, run = {}) {
    run.server = await startDemoServer();
    run.workdir = recordingWorkdir();
    try {
        await run.server.control("POST", "clock", { family: "andarbahar", remain_time: 100, frozen: true });
        run.program = await startProgram({ env: { BREVANTEL_E2E_WORKDIR: run.workdir.dir } });
        await logInToAndarBahar(run.program, "demo1", "demo1pass");
        await scenario(run);
    } finally {
        await run.program?.stop().catch(() => {});
        await run.server.stop();
    }
}

// Waits for the running draw and the balance, then stakes 10 on the pair 37
// and presses PRINT.
export async function stakeAndPrint(program, balance) {
    await program.session.waitInPage(
        "return typeof timeLeft !== 'undefined' && timeLeft !== undefined && " +
        `$('#user_balance').text() === ${JSON.stringify(balance)};`,
        { what: "the draw and the balance on the Andar Bahar page" });
    await stakeBox(program.session, 10, 37);
    await pressPrint(program.session);
}

// Picks the coin, then puts it on the pair box `pair` (10 to 99). `click`
// stands in for the session's own click (the soak run waits out toasts).
export async function stakeBox(session, coin, pair, click = (selector) => session.click(selector)) {
    await click(`.coin[data-value="${coin}"]`);
    await click(`#jodi-${pair}`);
}

export async function pressPrint(session, click = (selector) => session.click(selector)) {
    await click("#printButton");
}

// The draw ends: the server declares `result`, the page's count is brought
// near the end instead of waiting for it, and the wheel spins to the result.
// Answers the rings' rotations and the digits shown.
export async function spinDraw(program, server, result) {
    await server.control("POST", "clock", { family: "andarbahar", remain_time: 2, frozen: true, result });
    await program.session.execute("timeLeft = 2;");
    const rings = await program.session.waitInPage(
        "const t = [$('#roulette-wheel1')[0].style.transform, $('#roulette-wheel2')[0].style.transform];" +
        "return t[0] !== 'rotate(0deg)' && t[0] !== '' && t;", { what: "the wheel to spin" });
    const digits = await program.session.waitInPage(
        "const d = [$('#andarRes').text(), $('#baharRes').text()]; return d[0] !== '' && d;",
        { timeoutMs: 30000, what: "the result digits" });
    return { rings, digits };
}
