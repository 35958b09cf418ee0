// The draws of one game on its own clock: each draw runs `drawSeconds`, closes
// `closeSeconds` before its end (bids refused, result published) and is
// followed at once by the next one.
const SEEDED_PAST_DRAWS = 50;

export class DrawClock {
  constructor(game, now, onDrawEnd) {
    this.game = game;
    this.onDrawEnd = onDrawEnd;
    this.draws = new Map();
    this.finished = []; // newest first
    this.frozenRemainingMs = null;
    this.nextId = game.firstDrawId;
    const durationMs = game.drawSeconds * 1000;
    // A running server has a past: seed finished draws without tickets.
    let start = now - durationMs * SEEDED_PAST_DRAWS;
    for (let i = 0; i < SEEDED_PAST_DRAWS; i++) {
      const draw = this.#newDraw(start);
      draw.settled = true;
      this.finished.unshift(draw);
      start += durationMs;
    }
    this.currentDraw = this.#newDraw(start);
  }

  #newDraw(startMs) {
    const draw = {
      id: this.nextId++,
      start: startMs,
      end: startMs + this.game.drawSeconds * 1000,
      result: this.game.randomResult(),
      settled: false,
    };
    this.draws.set(draw.id, draw);
    return draw;
  }

  // Ends every draw whose time is up and starts its successor.
  advance(now) {
    if (this.frozenRemainingMs !== null) {
      this.currentDraw.end = now + this.frozenRemainingMs;
      return;
    }
    while (now >= this.currentDraw.end) {
      const ended = this.currentDraw;
      ended.settled = true;
      this.finished.unshift(ended);
      this.currentDraw = this.#newDraw(ended.end);
      this.onDrawEnd(this.game, ended);
    }
  }

  current(now) {
    this.advance(now);
    return this.currentDraw;
  }

  find(id, now) {
    this.advance(now);
    return this.draws.get(Number(id));
  }

  remainingSeconds(draw, now) {
    return Math.max(0, Math.ceil((draw.end - now) / 1000));
  }

  isOpen(draw, now) {
    return !draw.settled && now < draw.end - this.game.closeSeconds * 1000;
  }

  // The result is public once betting on the draw has closed.
  isPublished(draw, now) {
    return draw.settled || !this.isOpen(draw, now);
  }

  // Moves the current draw's end so that `remainSeconds` are left; `frozen`
  // keeps it there until the clock is set again.
  setClock(now, { remainSeconds, result, frozen }) {
    this.advance(now);
    if (result !== undefined) this.currentDraw.result = result;
    if (remainSeconds !== undefined) {
      this.frozenRemainingMs = null;
      this.currentDraw.end = now + remainSeconds * 1000;
      this.advance(now);
      if (frozen) this.frozenRemainingMs = remainSeconds * 1000;
    } else if (frozen === false) {
      this.frozenRemainingMs = null;
    }
    return this.currentDraw;
  }
}
