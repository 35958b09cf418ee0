// Steps on the Andar Bahar page shared by the scenario and the render stress.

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
