// Steps on the Lucky Card pages shared by the scenario and the soak run.

// The page has its game and its loader is gone (the board takes clicks).
export const CARD_PAGE_READY = "typeof CURRENT_GAME_ID !== 'undefined' && CURRENT_GAME_ID !== '' && $('#wrapper').is(':visible')";

export async function cardPageReady(session, what) {
    await session.waitInPage(`return ${CARD_PAGE_READY};`, { timeoutMs: 15000, what: `the game and the end of the loader on ${what}` });
}

// Picks the chip, then puts it on the cell `key` ("JH"). `click` stands in
// for the session's own click (the soak run waits out toasts).
export async function stakeCard(session, chip, key, click = (selector) => session.click(selector)) {
    await click(`img.chip[alt="${chip}"]`);
    await click(`.bidable_btn[data-key="${key}"]`);
}

export async function pressBet(session, click = (selector) => session.click(selector)) {
    await click(".bet_btn .mask");
}

export async function pressClear(session, click = (selector) => session.click(selector)) {
    await click(".clear_bid_btn .mask");
}
