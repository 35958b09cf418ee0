// Draws played under another draw's id, read from the demo server's logs and
// draws: each way a page can run the next draw under the ended one's id must
// be reported, once per draw, and a draw played as it should be never.
import { test } from "node:test";
import assert from "node:assert/strict";
import { drawsUnderAnotherId, reloadInterruptedDraws } from "./draw-ids.mjs";
import { cardDrawOff } from "./report.mjs";

const T0 = Date.parse("2026-12-18T10:00:00.000Z");
const at = (seconds) => new Date(T0 + seconds * 1000).toISOString();
// Andar Bahar closes 3 s before a draw's end, the card games 12 s.
const CLOCKS = [
    { family: "andarbahar", draws: [{ id: 250001, end: T0 + 40000 }, { id: 250002, end: T0 + 80000 }] },
    { family: "lucky_card", draws: [{ id: 120051, end: T0 + 60000 }, { id: 120052, end: T0 + 120000 }] },
];
const bid = (event, gameId, seconds) => ({ direction: "in", event, time: at(seconds), args: [{ game_id: gameId }] });
const post = (path, seconds, body) => ({ method: "POST", path, time: at(seconds), body });
const cardSpin = (id, seconds) => post("/lucky_card/get_game_result", seconds, `game_id=${id}`);
const cardCheck = (id, seconds) => post("/lucky_card/validate_result", seconds, `game_id=${id}&user_name=demo1`);
const abSpin = (id, seconds) => post("/andarbahar/get_game_result", seconds, JSON.stringify({ game_id: id }));
const ON_PAGE = [{ family: "andarbahar", id: 250001 }, { family: "lucky_card", id: 120051 }, { family: "lucky_card", id: 120052 }];
const EVENTS = [bid("bid_placed_andar_bahar", 250001, 30), bid("bid_placed", 120051, 40), bid("bid_placed", 120052, 100)];
const REQUESTS = [abSpin(250001, 39), cardSpin(120051, 50), cardCheck(120051, 57), cardSpin(120052, 110), cardCheck(120052, 117)];
const without120052 = REQUESTS.filter((r) => !r.body.includes("120052"));

// [what, events, requests, draws the page was on, expected {"family id": [reason patterns]}]
const CASES = [
    ["every draw bid in before its close, spun and checked once", EVENTS, REQUESTS, ON_PAGE, {}],
    ["a stalled sync: the next draw bid in and checked under the ended draw's id, and never spun",
        [...EVENTS.slice(0, 2), bid("bid_placed", 120051, 90)], [...without120052, cardCheck(120051, 117)], ON_PAGE,
        { "lucky_card 120051": [/a bid at 10:01:30, 30 s from its end, after its close/, /result checked 2 times/],
            "lucky_card 120052": [/never spun while the page was on it/] }],
    ["an Andar Bahar bid after the draw's close, before its end", [...EVENTS, bid("bid_placed_andar_bahar", 250001, 38)], REQUESTS, ON_PAGE,
        { "andarbahar 250001": [/-2 s from its end, after its close/] }],
    ["a bid for a draw the server never ran", [...EVENTS, bid("bid_placed_lct_16", 7, 20)], REQUESTS, ON_PAGE,
        { "lucky_card_timer_16 7": [/never ran/] }],
    ["an Andar Bahar draw spun twice (its requests are JSON)", EVENTS, [...REQUESTS, abSpin(250001, 40)], ON_PAGE,
        { "andarbahar 250001": [/spun 2 times/] }],
    ["a draw the page was on and never spun", EVENTS, REQUESTS, [...ON_PAGE, { family: "andarbahar", id: 250002 }],
        { "andarbahar 250002": [/never spun while the page was on it/] }],
    ["a draw the page was not on, checked and never spun, is left to the row of stray checks", EVENTS, [...without120052, cardCheck(120052, 117)],
        ON_PAGE.filter((d) => d.id !== 120052), {}],
];
for (const [what, events, requests, onPage, expected] of CASES) {
    test(what, () => {
        const found = drawsUnderAnotherId({ events, requests, clocks: CLOCKS, onPage });
        const byDraw = Object.fromEntries(found.map((d) => [`${d.family} ${d.id}`, d.why]));
        assert.deepEqual(Object.keys(byDraw).sort(), Object.keys(expected).sort(), JSON.stringify(found));
        for (const [draw, patterns] of Object.entries(expected)) {
            assert.equal(byDraw[draw].length, patterns.length, byDraw[draw].join("; "));
            patterns.forEach((p, i) => assert.match(byDraw[draw][i], p));
        }
    });
}

// A page loaded again in a draw's last seconds: [what, reload (family, s from T0), interrupted "family|id" keys]
const RELOADS = [
    ["a reload 7 s before a card draw's end", ["lucky_card", 53], ["lucky_card|120051"]],
    ["a reload 2 s after its end", ["lucky_card", 62], ["lucky_card|120051"]],
    ["a reload in the middle of a draw interrupts none", ["lucky_card", 30], []],
    ["a reload 6 s after the end interrupts none", ["lucky_card", 66], []],
    ["a reload of another game's page interrupts none of this one's", ["andarbahar", 58], []],
    ["an Andar Bahar reload at its end", ["andarbahar", 40], ["andarbahar|250001"]],
];
for (const [what, [family, seconds], keys] of RELOADS) {
    test(what, () => {
        assert.deepEqual([...reloadInterruptedDraws([{ family, at: T0 + seconds * 1000 }], CLOCKS)], keys);
    });
}

test("a draw interrupted by a reload is not counted as never spun, and may lack but never repeat a step", () => {
    const interrupted = reloadInterruptedDraws([{ family: "lucky_card", at: T0 + 113000 }], CLOCKS);
    assert.deepEqual(drawsUnderAnotherId({ events: EVENTS, requests: without120052, clocks: CLOCKS, onPage: ON_PAGE, interrupted }), []);
    const row = (spins, checks, steps, isInterrupted) => ({ spins, checks, steps, interrupted: isInterrupted });
    const cases = [
        [row(1, 1, 1, false), false], [row(1, 1, 0, false), true], [row(2, 1, 1, false), true],
        [row(0, 0, 0, true), false], [row(1, 1, 0, true), false], [row(1, 2, 1, true), true], [row(1, 1, 2, true), true],
    ];
    for (const [r, off] of cases) assert.equal(cardDrawOff(r), off, JSON.stringify(r));
});
