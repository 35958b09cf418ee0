// The busy counter at a game page: logs in, stakes boards and sends them,
// watches the toasts and answers the no-internet notice. `game` is the
// page's row of games.mjs.
import { waitFor } from "../e2e/webdriver.js";
import { loginPageReady } from "../e2e/login-steps.js";
import { readNotice } from "./notices.mjs";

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
        { timeoutMs: 60000, what: "the Andar Bahar page after the login" });
}

// The page's view of the draw: {timeLeft, id, ready, balance, connected,
// noInternet, path}.
export function pageDraw(session, game) {
    return session.execute(`return {
        timeLeft: ${game.timeLeft},
        id: ${game.drawId},
        ready: ${game.ready},
        balance: $(PAGE_PROFILE.balanceBox).text(),
        path: location.pathname,
        connected: typeof socket !== "undefined" && socket.connected,
        noInternet: $(".noInternetModal").is(":visible"),
        pendingBids: typeof pendingBids === "undefined" || !pendingBids.waiting ? null : pendingBids.waiting.length,
    };`);
}

// A click as an operator makes it: when a toast or notice lies over the
// spot, wait for it to go and click again; a claim message (the automatic
// claims' win, which stays until closed) is closed first, and the
// unconfirmed-bets notice read and closed.
export async function clickWhenFree(session, selector) {
    for (let attempt = 0; ; attempt++) {
        try {
            await session.click(selector);
            return;
        } catch (error) {
            if (!/intercepted/.test(error.message)) throw error;
            if (await session.execute("return $('#claimModal').is(':visible');").catch(() => false)) {
                await session.click("#claimModal .claimCrossButton").catch(() => {});
            }
            await readNotice(session, `a click on ${selector} under the notice`).catch(() => {});
            if (attempt >= 20) {
                error.message += ` [${selector}: ${await whatLiesOver(session, selector).catch((e) => "not read: " + e.message)}]`;
                throw error;
            }
            await new Promise((r) => setTimeout(r, 250));
        }
    }
}

// The driver's refusal names no element: say which one the centre of
// `selector` hits, with the box and what the page was doing.
function whatLiesOver(session, selector) {
    return session.execute(`
        const target = document.querySelector(arguments[0]);
        if (!target) return "no such element";
        const r = target.getBoundingClientRect();
        const x = r.left + r.width / 2, y = r.top + r.height / 2;
        const hit = document.elementFromPoint(x, y);
        const name = (e) => e ? e.tagName.toLowerCase() + (e.id ? "#" + e.id : "") + (e.className && typeof e.className === "string" ? "." + e.className.trim().split(/\\s+/).join(".") : "") : "nothing";
        const style = getComputedStyle(target);
        return "box " + [r.left, r.top, r.width, r.height].map(Math.round).join(",") + " in " + innerWidth + "x" + innerHeight +
            ", centre hits " + name(hit) + (hit && target.contains(hit) ? " (the element itself)" : "") +
            ", pointer-events " + style.pointerEvents + ", visibility " + style.visibility +
            ", scroll " + Math.round(scrollX) + "," + Math.round(scrollY) +
            (typeof timeLeft !== "undefined" ? ", timeLeft " + timeLeft : "");`, [selector]);
}

const clickFor = (session) => (selector) => clickWhenFree(session, selector);

// The board on the page, {key: stake} of the staked keys.
export function boardOnScreen(session, game) {
    return session.execute(`return Object.fromEntries(Object.entries(${game.readBoard})
        .map(([k, v]) => [k, Number(v)]).filter(([, v]) => v > 0));`);
}

// Stakes a random board the way an operator does (chip, then box) and
// returns the board on screen, which is what the page sends (a refused
// board the page kept included).
export async function stakeRandomBoard(session, game) {
    const board = game.randomBoard();
    const readOnScreen = () => boardOnScreen(session, game);
    // The page takes no clicks for a few seconds after a draw starts or the
    // page loads: the operator stakes again once the boxes take chips.
    let onScreen = {};
    for (let attempt = 0; attempt < 8 && Object.keys(onScreen).length === 0; attempt++) {
        if (attempt > 0) await new Promise((r) => setTimeout(r, 1000));
        for (const stake of board) await game.stake(session, stake, clickFor(session));
        onScreen = await readOnScreen();
    }
    if (Object.keys(onScreen).length === 0) throw new Error("the board took no stakes for 8 seconds");
    return onScreen;
}

// Stakes a random board and sends it; waits for the page's answer toast.
// Returns {family, board: {"37": 10}, drawId, toasts: [text], outcome,
// secondsLeft: {stakedFrom, sentAt}} (the page's count when staking began
// and when the board was sent).
export async function placeBet(session, game, { waitMs = 6000 } = {}) {
    const { id: drawId, timeLeft: stakedFrom } = await pageDraw(session, game);
    await drainToasts(session);
    const onScreen = await stakeRandomBoard(session, game);
    const { timeLeft: sentAt } = await pageDraw(session, game);
    await game.send(session, clickFor(session));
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
    if (outcome !== "accepted" && Object.keys(await boardOnScreen(session, game)).length > 0) {
        await game.clear(session, clickFor(session)).catch(() => {});
    }
    return { family: game.family, board: onScreen, drawId, toasts, outcome, at: Date.now(), secondsLeft: { stakedFrom, sentAt } };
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
