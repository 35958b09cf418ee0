// The busy counter at the Andar Bahar page: logs in, stakes boards and
// presses PRINT, watches the toasts and answers the no-internet notice.
import { waitFor } from "../e2e/webdriver.js";
import { loginPageReady } from "../e2e/login-steps.js";

const COINS = [10, 20, 50, 100];
// Toasts that tell the operator a bid was not placed.
export const REFUSAL_TOASTS = [/^Offline - Bet Not Placed/, /^Bet Rejected/, /^Insufficient Balance/, /^Minimum bet/];
const ACCEPTED_TOAST = /^Bet Accepted/;

// Installed after every page load: keeps each toast, uncaught error and
// unhandled rejection of the page, for the run to collect.
const RECORDER = `
  if (!window.__soak) {
    window.__soak = { toasts: [], errors: [] };
    const box = document.getElementById("message");
    if (box) new MutationObserver(() => {
      const text = box.textContent.trim();
      if (text && box.style.display !== "none") window.__soak.toasts.push({ at: Date.now(), text });
    }).observe(box, { childList: true, characterData: true, subtree: true, attributes: true });
    window.addEventListener("error", (e) => window.__soak.errors.push("error: " + e.message + " at " + e.filename + ":" + e.lineno));
    window.addEventListener("unhandledrejection", (e) => window.__soak.errors.push("unhandled rejection: " + String(e.reason && e.reason.message || e.reason)));
  }
  return location.pathname;`;

export async function installRecorder(session) {
    return session.execute(RECORDER);
}

// Takes what the recorder kept since the last call.
export async function drainRecorder(session) {
    return session.execute(`
        if (!window.__soak) return null;
        const out = { toasts: window.__soak.toasts, errors: window.__soak.errors, path: location.pathname };
        window.__soak.toasts = []; window.__soak.errors = [];
        return out;`);
}

export async function logIn(program, { username, password, remember }) {
    await loginPageReady(program);
    await program.session.execute("$('#username').val(arguments[0]); $('#password').val(arguments[1]);", [username, password]);
    const rememberOn = await program.session.execute("return $('#remember').is(':checked');");
    if (remember !== rememberOn) await program.session.click("#remember");
    await program.session.click("#click_login");
    await program.session.waitInPage("return location.pathname.toLowerCase().includes('andarbahar/game') && typeof timeLeft !== 'undefined';",
        { timeoutMs: 30000, what: "the Andar Bahar page after the login" });
}

// The page's view of the draw: {timeLeft, id, balance, connected, noInternet}.
export function pageDraw(session) {
    return session.execute(`return {
        timeLeft: typeof timeLeft === "undefined" ? null : timeLeft,
        id: typeof gameDetails === "undefined" || !gameDetails ? null : gameDetails.id ?? null,
        balance: $("#user_balance").text(),
        connected: typeof socket !== "undefined" && socket.connected,
        noInternet: $(".noInternetModal").is(":visible"),
        pendingBids: typeof pendingBids === "undefined" ? null : pendingBids.length,
    };`);
}

// A click as an operator makes it: when a toast or notice lies over the
// spot, wait for it to go and click again.
export async function clickWhenFree(session, selector) {
    for (let attempt = 0; ; attempt++) {
        try {
            await session.click(selector);
            return;
        } catch (error) {
            if (!/intercepted/.test(error.message) || attempt >= 20) throw error;
            await new Promise((r) => setTimeout(r, 250));
        }
    }
}

function randomBoard() {
    const cells = new Set();
    const count = 1 + Math.floor(Math.random() * 3);
    while (cells.size < count) cells.add(10 + Math.floor(Math.random() * 90));
    return [...cells].map((cell) => ({ cell, coin: COINS[Math.floor(Math.random() * COINS.length)] }));
}

// Stakes a random board the way an operator does (coin, box) and returns
// the board on screen, which is what PRINT sends (a refused board the page
// kept included).
export async function stakeRandomBoard(session) {
    const board = randomBoard();
    const readOnScreen = () => session.execute(
        "const b = readBoard(); return Object.fromEntries(Object.entries(b).filter(([, v]) => v > 0));");
    // The page takes no clicks for a few seconds after a draw starts or the
    // page loads: the operator stakes again once the boxes take chips.
    let onScreen = {};
    for (let attempt = 0; attempt < 8 && Object.keys(onScreen).length === 0; attempt++) {
        if (attempt > 0) await new Promise((r) => setTimeout(r, 1000));
        for (const { cell, coin } of board) {
            await clickWhenFree(session, `.coin[data-value="${coin}"]`);
            await clickWhenFree(session, `#jodi-${cell}`);
        }
        onScreen = await readOnScreen();
    }
    if (Object.keys(onScreen).length === 0) throw new Error("the board took no stakes for 8 seconds");
    return onScreen;
}

// Stakes a random board and presses PRINT; waits for the page's answer
// toast. Returns {board: {"37": 10}, drawId, toasts: [text], outcome}.
export async function placeBet(session, { waitMs = 6000 } = {}) {
    const { id: drawId } = await pageDraw(session);
    await drainToasts(session);
    const onScreen = await stakeRandomBoard(session);
    await clickWhenFree(session, "#printButton");
    const toasts = [];
    const started = Date.now();
    let outcome = "no answer";
    while (Date.now() - started < waitMs) {
        toasts.push(...(await drainToasts(session)));
        if (toasts.some((t) => ACCEPTED_TOAST.test(t))) { outcome = "accepted"; break; }
        if (toasts.some((t) => REFUSAL_TOASTS.some((r) => r.test(t)))) { outcome = "refused"; break; }
        await new Promise((r) => setTimeout(r, 150));
    }
    // An operator clears a board the page kept after a refusal before the next one.
    if (outcome !== "accepted" && (await session.execute("return boardTotal();")) > 0) {
        await clickWhenFree(session, '[onclick="clearAllButton()"]').catch(() => {});
    }
    return { board: onScreen, drawId, toasts, outcome, at: Date.now() };
}

// The toasts the recorder kept since the last call; its errors stay for the run.
export async function drainToasts(session) {
    return session.execute(`
        if (!window.__soak) return [];
        const t = window.__soak.toasts.map((x) => x.text); window.__soak.toasts = []; return t;`);
}

// The operator presses Retry on the no-internet notice until the page is back.
export async function answerNoInternet(session) {
    if (!(await session.execute("return $('.noInternetModal').is(':visible');"))) return false;
    await waitFor(async () => {
        const still = await session.execute("return $('.noInternetModal').is(':visible');").catch(() => false);
        if (!still) return true;
        await session.click(".retry-button").catch(() => {});
        await new Promise((r) => setTimeout(r, 1500));
        return false;
    }, { timeoutMs: 60000, what: "the page back after Retry" });
    return true;
}
