// What a card page did in each draw, read from the demo server's request log:
// the wheel's result requests (one per spin), the round-end callback's result
// checks, and the end-of-draw steps, seen by their automatic claims (the
// step's first claim is for the page's own game; the preference autoClaim
// must be "true").

const gameIdOf = (request) => new URLSearchParams(request.body).get("game_id");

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
