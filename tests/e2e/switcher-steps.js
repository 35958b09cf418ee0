// The game pages' switcher, as the operator uses it.

// Clicks the switcher tile that leads to `page` (a path such as
// "/SixteenCard/sixteen_card.html"; the tile is the one the page's own
// profile names for it) and waits for that page.
export async function switchToGamePage(session, page, { what = page, click = (selector) => session.click(selector) } = {}) {
    const tile = await session.execute(
        "const t = PAGE_PROFILE.switcherTiles.find((tile) => tile.target.toLowerCase().endsWith(arguments[0])); return t ? t.id : null;",
        [page.toLowerCase()]);
    if (!tile) throw new Error(`the page's switcher has no tile for ${page}`);
    await click(`#${tile}`);
    await session.waitInPage(`return location.pathname.toLowerCase().endsWith(${JSON.stringify(page.toLowerCase())}) && document.readyState === 'complete';`,
        { timeoutMs: 20000, what: `${what} after the switcher` });
}
