// What a card page did in each draw, read from the demo server's request log:
// the wheel's result requests (one per spin), the round-end callback's result
// checks, and the end-of-draw steps, seen by their automatic claims (the
// step's first claim is for the page's own game; the preference autoClaim
// must be "true").

import assert from "node:assert/strict";

// The card pages send forms, the Andar Bahar page JSON.
export function gameIdOf(request) {
    if (!request.body.trimStart().startsWith("{")) return new URLSearchParams(request.body).get("game_id");
    try {
        const id = JSON.parse(request.body).game_id;
        return id === undefined || id === null ? null : String(id);
    } catch {
        return null;
    }
}

// requests: the server's log; family: the card page's game; draws: [{id,
// from, to}] with the times (ms) within which that draw's end-of-draw step
// belongs to it. Returns {rows: [{id, spins, checks, steps}], strayChecks}:
// strayChecks are result checks of a draw that was never spun.
export function tallyDraws({ requests, family, draws }) {
    const calls = (name) => requests.filter((r) => r.method === "POST" && r.path === `/${family}/${name}`);
    const spins = calls("get_game_result");
    const checks = calls("validate_result");
    const steps = calls("claim_all_tickets").map((r) => Date.parse(r.time));
    const rows = draws.map(({ id, from, to }) => ({
        id: String(id),
        spins: spins.filter((r) => gameIdOf(r) === String(id)).length,
        checks: checks.filter((r) => gameIdOf(r) === String(id)).length,
        steps: steps.filter((t) => t >= from && t < to).length,
    }));
    const spun = new Set(spins.map(gameIdOf));
    const strayChecks = checks.map(gameIdOf).filter((id) => !spun.has(id));
    return { rows, strayChecks };
}

// Consecutive draws of `seconds` each from draw `first`, whose end is
// `firstEnd` (ms): asserts that each had one spin, one result check of its
// own and one end-of-draw step, and that no draw was checked unspun.
export function assertOncePerDraw({ requests, family, first, firstEnd, seconds, count }) {
    const endOf = (k) => firstEnd + k * seconds * 1000;
    const draws = Array.from({ length: count }, (_, k) => ({ id: first + k, from: endOf(k), to: endOf(k + 1) }));
    const { rows, strayChecks } = tallyDraws({ requests, family, draws });
    assert.deepEqual(rows, draws.map(({ id }) => ({ id: String(id), spins: 1, checks: 1, steps: 1 })),
        "per draw: spins (result requests), result checks, end-of-draw steps");
    assert.deepEqual(strayChecks, [], "result checks of draws not spun");
}
