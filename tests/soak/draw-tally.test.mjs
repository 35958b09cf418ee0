// The per-draw count of spins, result checks and end-of-draw steps read from
// the demo server's request log.
import { test } from "node:test";
import assert from "node:assert/strict";
import { tallyDraws } from "../e2e/draw-tally.js";

const T0 = Date.parse("2026-12-17T10:00:00.000Z");
const at = (seconds) => new Date(T0 + seconds * 1000).toISOString();
const call = (path, seconds, body = "") => ({ method: "POST", path, time: at(seconds), body });
const spin = (family, id, seconds) => call(`/${family}/get_game_result`, seconds, `game_id=${id}`);
const check = (family, id, seconds) => call(`/${family}/validate_result`, seconds, `game_id=${id}&user_name=demo1`);
const step = (family, seconds) => call(`/${family}/claim_all_tickets`, seconds, '{"user_name":"demo1"}');

// Draw 7 ends at 30 s, draw 8 at 60 s.
const DRAWS = [{ id: 7, from: T0 + 30000, to: T0 + 60000 }, { id: 8, from: T0 + 60000, to: T0 + 90000 }];

// [what, requests, rows as {id: [spins, checks, steps]}, stray checks]
const CASES = [
    ["one of each per draw", [spin("lucky_card", 7, 20), check("lucky_card", 7, 27), step("lucky_card", 31),
        spin("lucky_card", 8, 50), check("lucky_card", 8, 57), step("lucky_card", 61)], { 7: [1, 1, 1], 8: [1, 1, 1] }, []],
    ["a draw spun twice, its step run twice, the next one's step missing",
        [spin("lucky_card", 7, 20), spin("lucky_card", 7, 27), check("lucky_card", 7, 27), step("lucky_card", 31), step("lucky_card", 32)],
        { 7: [2, 1, 2], 8: [0, 0, 0] }, []],
    ["a step at a draw's end belongs to it; at the next draw's end to the next",
        [step("lucky_card", 30), step("lucky_card", 60)], { 7: [0, 0, 1], 8: [0, 0, 1] }, []],
    ["a result check of a draw that was never spun", [spin("lucky_card", 7, 20), check("lucky_card", 7, 27), check("lucky_card", 8, 34)],
        { 7: [1, 1, 0], 8: [0, 1, 0] }, ["8"]],
    ["a spin and a check sent as JSON (as the Andar Bahar page sends) name their draw",
        [call("/lucky_card/get_game_result", 20, '{"game_id":7}'), call("/lucky_card/validate_result", 27, '{"game_id":"7"}'), call("/lucky_card/validate_result", 28, "{not json")],
        { 7: [1, 1, 0], 8: [0, 0, 0] }, [null]],
    ["other games, other calls and steps outside the draws do not count",
        [spin("lucky_card_timer_16", 7, 20), step("lucky_card_timer_16", 31), step("lucky_card", 29), step("lucky_card", 90),
            { ...spin("lucky_card", 7, 20), method: "OPTIONS" }, call("/lucky_card/get_current_game", 31, "userId=17")],
        { 7: [0, 0, 0], 8: [0, 0, 0] }, []],
];

for (const [what, requests, expected, stray] of CASES) {
    test(what, () => {
        const { rows, strayChecks } = tallyDraws({ requests, family: "lucky_card", draws: DRAWS });
        assert.deepEqual(Object.fromEntries(rows.map((r) => [r.id, [r.spins, r.checks, r.steps]])), expected);
        assert.deepEqual(strayChecks, stray);
    });
}
