// The fault schedules: in the long run every other draw is faulted, and
// every kind meets every game played, whatever the number of games; the
// short run injects every kind.
import { test } from "node:test";
import assert from "node:assert/strict";
import { FAULT_KINDS, faultPlan } from "./faults.mjs";

for (const games of [1, 2, 3, 4]) {
    for (const kinds of [["slow_network"], ["http_500", "slow_network"], FAULT_KINDS]) {
        test(`${games} game(s), ${kinds.length} kind(s): each kind meets each game, a fault every other draw`, () => {
            const draws = 2 * games * kinds.length;
            const met = new Set();
            let faulted = 0;
            for (let draw = 0; draw < draws; draw++) {
                const plan = faultPlan(draw, { short: false, kinds, games });
                assert.ok(plan.length <= 1, `draw ${draw} got ${plan}`);
                for (const kind of plan) met.add(`${kind} on game ${draw % games}`);
                faulted += plan.length;
            }
            assert.equal(faulted, draws / 2);
            const missing = kinds.flatMap((kind) => [...Array(games).keys()].map((g) => `${kind} on game ${g}`)).filter((p) => !met.has(p));
            assert.deepEqual(missing, []);
        });
    }
}

test("the short run injects every kind, a lost answer on Andar Bahar and on a card page", () => {
    const plans = Array.from({ length: 7 }, (_, draw) => faultPlan(draw, { short: true }));
    assert.deepEqual(FAULT_KINDS.filter((kind) => !plans.flat().includes(kind)), []);
    const swallowedOn = new Set(plans.flatMap((plan, draw) => (plan.includes("swallow_success") ? [draw % 3 === 0 ? "andarbahar" : "cards"] : [])));
    assert.deepEqual([...swallowedOn].sort(), ["andarbahar", "cards"]);
});
