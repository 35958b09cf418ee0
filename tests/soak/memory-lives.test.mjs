// The soak's memory growth per program start: against the same game's first
// draw, or in a program that ran over an hour against its first draw after
// that hour.
import { test } from "node:test";
import assert from "node:assert/strict";
import { memoryLives } from "./report.mjs";

// A draw's sample: minutes into the run, MiB, game family, program start.
const at = (minutes, mib, family = "lucky_card", program = 1) => ({ minutes, mib, family, program });
// Samples every 10 minutes from `from` to `to` minutes, MiB given by `mibAt`.
const every10 = (from, to, mibAt, family, program) =>
    Array.from({ length: (to - from) / 10 + 1 }, (_, i) => at(from + 10 * i, mibAt(from + 10 * i), family, program));

// [what, samples, per program: [base minutes, growth, judged after the warm-up hour]]
const CASES = [
    ["a short program: against its first draw", [at(1, 200), at(15, 230), at(30, 260)], [[1, 1.3, false]]],
    ["a long program that grew only in its first hour: level from there",
        every10(0, 180, (m) => (m <= 60 ? 200 + m : 260)), [[60, 1, true]]],
    ["a long program that keeps growing: judged from the end of its first hour",
        every10(0, 180, (m) => 200 + m), [[60, 380 / 260, true]]],
    ["pages switched every draw: against the same game as the last draw",
        [at(0, 300, "andarbahar"), at(1, 200), at(2, 220, "lucky_card_timer_16"), at(61, 330, "andarbahar"), at(62, 240),
            at(63, 250, "lucky_card_timer_16"), at(120, 260)], [[62, 260 / 240, true]]],
    ["the planned restart starts afresh: the hour counts from each program's first draw",
        [...every10(0, 50, (m) => 200 + m, "lucky_card", 1), ...every10(60, 180, (m) => (m <= 120 ? 100 + m : 220), "lucky_card", 2)],
        [[0, 250 / 200, false], [120, 1, true]]],
    ["a short program late in a long run: against its first draw",
        [at(0, 200, "lucky_card", 1), ...every10(100, 140, (m) => 100 + m, "lucky_card", 2)], [[0, 1, false], [100, 240 / 200, false]]],
    ["a program that lasted just over an hour with its last draw the only one after it",
        [at(0, 200), at(30, 240), at(61, 250)], [[61, 1, true]]],
];

for (const [what, samples, expected] of CASES) {
    test(what, () => {
        const lives = memoryLives(samples);
        assert.deepEqual(lives.map((l) => [l.base.minutes, Number(l.growth.toFixed(4)), l.warmedUp]),
            expected.map(([minutes, growth, warmedUp]) => [minutes, Number(growth.toFixed(4)), warmedUp]));
    });
}
