// The draws of one game on its own clock: each draw runs `drawSeconds`; at
// `closeSeconds` before its end it closes: bids are refused from then on, and
// its result is declared, so its tickets are settled and can be claimed. The
// next draw starts when it ends.
const SEEDED_PAST_DRAWS = 50;

export class DrawClock {
  constructor(game, now, onDeclare) {
    this.game = game;
    this.onDeclare = onDeclare;
    this.draws = new Map();
    this.finished = []; // ended draws, newest first
    this.frozenRemainingMs = null;
    this.nextId = game.firstDrawId;
    // Tests may shorten the draws that start from then on.
    this.drawMs = game.drawSeconds * 1000;
    const durationMs = this.drawMs;
    // A running server has a past: seed finished draws without tickets.
    let start = now - durationMs * SEEDED_PAST_DRAWS;
    for (let i = 0; i < SEEDED_PAST_DRAWS; i++) {
      const draw = this.#newDraw(start);
      draw.declared = true;
      this.finished.unshift(draw);
      start += durationMs;
    }
    this.currentDraw = this.#newDraw(start);
  }

  #newDraw(startMs) {
    const draw = {
      id: this.nextId++,
      start: startMs,
      end: startMs + this.drawMs,
      result: this.game.randomResult(),
      declared: false,
    };
    this.draws.set(draw.id, draw);
    return draw;
  }

  #closesAt(draw) {
    return draw.end - this.game.closeSeconds * 1000;
  }

  #declare(draw) {
    if (draw.declared) return;
    draw.declared = true;
    this.onDeclare(this.game, draw);
  }

  // Declares the running draw once it closes, ends every draw whose time is
  // up and starts its successor.
  advance(now) {
    if (this.frozenRemainingMs !== null) {
      this.currentDraw.end = now + this.frozenRemainingMs;
    } else {
      while (now >= this.currentDraw.end) {
        const ended = this.currentDraw;
        this.#declare(ended);
        this.finished.unshift(ended);
        this.currentDraw = this.#newDraw(ended.end);
      }
    }
    if (now >= this.#closesAt(this.currentDraw)) this.#declare(this.currentDraw);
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
    return !draw.declared && now < this.#closesAt(draw);
  }

  // Sets the running draw's result and moves its end so that `remainSeconds`
  // are left; `frozen` keeps that time until the clock is set again. A draw
  // already declared keeps its result: more time than the closing seconds
  // ends it now and goes to the next draw.
  // `drawSeconds` is the length of every draw that starts from now on.
  setClock(now, { remainSeconds, result, frozen, drawSeconds }) {
    if (drawSeconds !== undefined) this.drawMs = drawSeconds * 1000;
    this.advance(now);
    if (remainSeconds !== undefined && this.currentDraw.declared && remainSeconds > this.game.closeSeconds) {
      this.frozenRemainingMs = null;
      this.currentDraw.end = now;
      this.advance(now);
    }
    if (result !== undefined) {
      if (this.currentDraw.declared) throw new Error("the running draw's result is already declared");
      this.currentDraw.result = result;
    }
    if (remainSeconds !== undefined) {
      this.frozenRemainingMs = null;
      this.currentDraw.end = now + remainSeconds * 1000;
      this.advance(now);
      if (frozen) {
        this.frozenRemainingMs = remainSeconds * 1000;
        this.advance(now);
      }
    } else if (frozen === false) {
      this.frozenRemainingMs = null;
    }
    return this.currentDraw;
  }
}

// Plain data for a state file and back; draws are shared by id.
export function clockToData(clock) {
  return {
    family: clock.game.family,
    draws: [...clock.draws.values()],
    finished: clock.finished.map((d) => d.id),
    current: clock.currentDraw.id,
    nextId: clock.nextId,
    frozenRemainingMs: clock.frozenRemainingMs,
    drawMs: clock.drawMs,
  };
}

export function clockFromData(clock, data) {
  clock.draws = new Map(data.draws.map((d) => [d.id, d]));
  clock.finished = data.finished.map((id) => clock.draws.get(id));
  clock.currentDraw = clock.draws.get(data.current);
  clock.nextId = data.nextId;
  clock.frozenRemainingMs = data.frozenRemainingMs;
  clock.drawMs = data.drawMs;
  return clock;
}
