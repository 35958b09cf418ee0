// The control interface for tests, under /__control/ and on loopback only:
// read the request and event logs, script or delay answers, push events, set
// clocks.
import { CallError } from "./http-io.js";
import { GAMES } from "./games.js";
import { isoText } from "./dates.js";

// A shortened draw still leaves the pages this long to bet.
const MIN_OPEN_SECONDS = 10;
const BID_FAULT_MODES = ["fail", "swallow_success", "delay_success"];

function must(condition, message) {
  if (!condition) throw new CallError(400, message);
}

function operatorOf(ctx, username) {
  const user = ctx.state.user(username);
  must(user, `Unknown operator: ${username}`);
  return user;
}

function gameSnapshot(state, game) {
  const clock = state.clock(game.family);
  const now = state.now();
  const draw = clock.current(now);
  return {
    id: draw.id,
    remain_time: clock.remainingSeconds(draw, now),
    // The exact end, for tests that tell which draw a moment belongs to.
    end_time: isoText(draw.end),
    open: clock.isOpen(draw, now),
    frozen: clock.frozenRemainingMs !== null,
    draw_seconds: clock.drawMs / 1000,
    result: draw.result,
    last_finished_id: clock.finished[0]?.id ?? null,
  };
}

// "METHOD /path" -> handler(ctx, body, url) returning a JSON value.
export const CONTROL_ROUTES = {
  "GET /__control/requests": (ctx, _b, url) => {
    const since = Number(url.searchParams.get("since") ?? 0);
    return { requests: ctx.record.requests.filter((r) => r.seq > since) };
  },
  "DELETE /__control/requests": (ctx) => ((ctx.record.requests = []), { ok: true }),
  "GET /__control/events": (ctx, _b, url) => {
    const since = Number(url.searchParams.get("since") ?? 0);
    return { events: ctx.record.events.filter((e) => e.seq > since) };
  },
  "DELETE /__control/events": (ctx) => ((ctx.record.events = []), { ok: true }),
  "POST /__control/script": (ctx, body) => {
    for (const answer of Array.isArray(body) ? body : [body]) {
      try {
        ctx.record.script(answer);
      } catch (e) {
        throw new CallError(400, e.message);
      }
    }
    return { ok: true, pending: ctx.record.scripted.length };
  },
  "DELETE /__control/script": (ctx) => ((ctx.record.scripted = []), { ok: true }),
  "POST /__control/delay": (ctx, body) => ({ ok: true, pending: ctx.faults.delays.add(Array.isArray(body) ? body : [body]) }),
  "DELETE /__control/delay": (ctx) => (ctx.faults.delays.clear(), { ok: true }),
  "POST /__control/emit": (ctx, body) => {
    must(typeof body.event === "string" && body.event.length > 0, "event is required");
    ctx.channel.push(body.event, body.payload, body.username);
    return { ok: true };
  },
  "POST /__control/channel": (ctx, body) => {
    const down = body.down_seconds;
    must(Number.isFinite(down) && down >= 0, "down_seconds must be seconds >= 0");
    const dropped = down > 0 ? ctx.channel.drop(down) : 0;
    if (down === 0) ctx.faults.channelDownUntil = 0;
    return { ok: true, dropped, down_until: new Date(ctx.faults.channelDownUntil).toISOString() };
  },
  "POST /__control/bid_fault": (ctx, body) => {
    must(BID_FAULT_MODES.includes(body.mode), `mode must be one of ${BID_FAULT_MODES.join(", ")}`);
    must(body.family === undefined || Object.hasOwn(GAMES, body.family), `Unknown game family: ${body.family}`);
    const times = body.times ?? 1;
    must(Number.isSafeInteger(times) && times > 0, "times must be a whole number > 0");
    const delay = body.delay_ms ?? 0;
    must(Number.isFinite(delay) && delay >= 0, "delay_ms must be >= 0");
    must(body.message === undefined || typeof body.message === "string", "message must be a text");
    ctx.faults.bids.push({ mode: body.mode, family: body.family, times, delay_ms: delay, message: body.message });
    return { ok: true, pending: ctx.faults.bids.length };
  },
  "DELETE /__control/bid_fault": (ctx) => ((ctx.faults.bids = []), { ok: true }),
  "POST /__control/fund_transfer": (ctx, body) => {
    const user = operatorOf(ctx, body.username);
    const amount = Number(body.amount);
    must(Number.isSafeInteger(amount) && amount > 0, "amount must be a positive whole number");
    const type = body.type ?? "credit";
    const balance = ctx.state.fundTransfer(user, amount, type);
    ctx.channel.push("fund_transfer", { username: user.username, amount: body.amount, type }, user.username);
    return { ok: true, balance };
  },
  "POST /__control/clock": (ctx, body) => {
    const game = Object.hasOwn(GAMES, body.family) ? GAMES[body.family] : undefined;
    must(game, `Unknown game family: ${body.family}`);
    const remain = body.remain_time;
    must(remain === undefined || (Number.isFinite(remain) && remain >= 0), "remain_time must be seconds >= 0");
    must(body.result === undefined || game.isResult(body.result), "result does not fit the game");
    const length = body.draw_seconds;
    must(length === undefined || (Number.isFinite(length) && length >= game.closeSeconds + MIN_OPEN_SECONDS),
      `draw_seconds must be at least ${game.closeSeconds + MIN_OPEN_SECONDS}`);
    const clock = ctx.state.clock(game.family);
    const previous = clock.currentDraw.id;
    try {
      clock.setClock(ctx.state.now(), { remainSeconds: remain, result: body.result, frozen: body.frozen, drawSeconds: length });
    } catch (e) {
      throw new CallError(409, e.message);
    }
    return { previous_id: previous, current: gameSnapshot(ctx.state, game) };
  },
  "GET /__control/state": (ctx, _b, url) => ({
    operators: [...ctx.state.users.values()].map((u) => ({
      id: u.id,
      username: u.username,
      balance: u.balance,
      grants: [...u.grants],
      fingerprint: u.fingerprint,
    })),
    games: Object.fromEntries(Object.values(GAMES).map((g) => [g.family, gameSnapshot(ctx.state, g)])),
    // Each ticket's board only when asked (?bids=1): a day's boards are large.
    tickets: [...ctx.state.tickets.values()].map(({ bids, ...t }) =>
      url.searchParams.get("bids") === "1" ? { ...t, bids } : t),
  }),
  "POST /__control/operator": (ctx, body) => {
    const user = operatorOf(ctx, body.username);
    if (body.balance !== undefined) {
      must(Number.isFinite(body.balance), "balance must be a number");
      user.balance = body.balance;
    }
    for (const [game, granted] of Object.entries(body.grants ?? {})) {
      must(Object.values(GAMES).some((g) => g.permission === game), `Unknown game: ${game}`);
      if (granted) user.grants.add(game);
      else user.grants.delete(game);
    }
    return { ok: true };
  },
  "POST /__control/settings": (ctx, body) => {
    if (body.version !== undefined) ctx.state.version = String(body.version);
    if (body.is_strickt_update !== undefined) ctx.state.strictUpdate = body.is_strickt_update;
    if (body.socket_token !== undefined) ctx.settings.socketToken = String(body.socket_token);
    return { ok: true };
  },
  "POST /__control/reset": (ctx) => {
    ctx.reset();
    return { ok: true };
  },
};
