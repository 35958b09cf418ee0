// Draws a page played under another draw's id, read from the demo server's
// logs and its draws: a bid that reached the server naming a draw that had
// already closed (the page still on the ended draw), a draw spun or its
// result checked more than once, a draw the page was on to its end and never
// spun (the page ran it under the ended draw's id).
import { gameIdOf, tallyDraws } from "../e2e/draw-tally.js";
import { GAMES as SERVER_GAMES } from "../../demo-server/lib/games.js";

const FAMILY_OF_BID = Object.fromEntries(Object.values(SERVER_GAMES).map((g) => [g.bidEvent, g.family]));

// events: the server's channel log; requests: its request log; clocks: the
// draws of each game as the state file keeps them ([{family, draws: [{id,
// end}]}], ends in ms); onPage: [{family, id}] the draws the page was on
// from before their spin to their end. Returns [{family, id, why: [text]}],
// one per draw with anything off, in the order found.
// interrupted: "family|id" keys of draws whose page was loaded again in
// their last seconds (reloadInterruptedDraws): not counted as never spun.
export function drawsUnderAnotherId({ events, requests, clocks, onPage, interrupted = new Set() }) {
    const found = new Map();
    const off = (family, id, why) => {
        const key = `${family}|${id}`;
        if (!found.has(key)) found.set(key, { family, id: String(id), why: [] });
        found.get(key).why.push(why);
    };
    const drawsOf = Object.fromEntries(clocks.map((c) => [c.family, new Map(c.draws.map((d) => [String(d.id), d]))]));

    for (const event of events) {
        const family = FAMILY_OF_BID[event.event];
        if (event.direction !== "in" || !family) continue;
        const id = String(event.args[0]?.game_id);
        const draw = drawsOf[family]?.get(id);
        const at = Date.parse(event.time);
        if (!draw) off(family, id, `a bid at ${event.time.slice(11, 19)} for a draw the server never ran`);
        else if (at >= draw.end - SERVER_GAMES[family].closeSeconds * 1000) {
            off(family, id, `a bid at ${event.time.slice(11, 19)}, ${Math.round((at - draw.end) / 1000)} s from its end, after its close`);
        }
    }

    for (const family of Object.keys(SERVER_GAMES)) {
        const named = new Set([
            ...requests.filter((r) => r.method === "POST" && (r.path === `/${family}/get_game_result` || r.path === `/${family}/validate_result`))
                .map(gameIdOf).filter((id) => id !== null),
            ...onPage.filter((d) => d.family === family).map((d) => String(d.id)),
        ]);
        const draws = [...named].map((id) => ({ id, from: 0, to: 0 }));
        const { rows } = tallyDraws({ requests, family, draws });
        const watched = new Set(onPage.filter((d) => d.family === family).map((d) => String(d.id)));
        for (const row of rows) {
            if (row.spins > 1) off(family, row.id, `spun ${row.spins} times`);
            if (row.checks > 1) off(family, row.id, `result checked ${row.checks} times`);
            if (row.spins === 0 && watched.has(row.id) && !interrupted.has(`${family}|${row.id}`)) off(family, row.id, "never spun while the page was on it");
        }
    }
    return [...found.values()];
}

// A page the counter loads again (Retry on the no-internet notice) within a
// draw's last seconds comes up after that draw's spin moment or end, and
// runs neither for it, as any page opened that late: its win shows at the
// next draw's end. Such a draw may lack a spin, a result check or an
// end-of-draw step; it must still have none twice.
export const RELOAD_INTERRUPTS = { beforeEndMs: 15000, afterEndMs: 5000 };

// reloads: [{family, at}] the times (ms) the counter reloaded a page.
// Returns the "family|id" keys of the draws those reloads interrupted.
export function reloadInterruptedDraws(reloads, clocks) {
    const keys = new Set();
    for (const { family, draws } of clocks) {
        for (const draw of draws) {
            const hit = reloads.some((r) => r.family === family &&
                r.at >= draw.end - RELOAD_INTERRUPTS.beforeEndMs && r.at <= draw.end + RELOAD_INTERRUPTS.afterEndMs);
            if (hit) keys.add(`${family}|${draw.id}`);
        }
    }
    return keys;
}
