// Which game answers may move a page's draw (page-parts/frame/draw-sync.js),
// in a bare script context under Node with a hand-driven timer.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const source = readFileSync(path.join(repo, "page-parts/frame/draw-sync.js"), "utf8");

// The module with a pageTimers whose repeating timers the test fires.
function loadDrawSync() {
  const timers = new Map();
  let next = 0;
  const pageTimers = {
    every: (_ms, action) => (timers.set(++next, action), next),
    stop: (handle) => timers.delete(handle),
  };
  const context = vm.createContext({ pageTimers, BigInt });
  vm.runInContext(source + "\nthis.createDrawSync = createDrawSync; this.drawComesAfter = drawComesAfter; this.oncePerDraw = oncePerDraw;", context);
  const fireTimers = () => [...timers.values()].forEach((action) => action());
  return { context, timers, fireTimers };
}

const draw = (id, end) => ({ id, end_time: end });

test("draws are ordered by whole-number ids, else by their end, else a new id is later", () => {
  const { context } = loadDrawSync();
  const cases = [
    [draw(2, "2026-12-18 10:02:00"), draw(1, "2026-12-18 10:00:00"), true],
    [draw(1, "2026-12-18 10:00:00"), draw(2, "2026-12-18 10:02:00"), false],
    [draw(9, "2026-12-18 10:00:00"), draw(10, "2026-12-18 10:02:00"), false],
    [draw("120052", undefined), draw("120051", undefined), true],
    [draw(99, "not a date"), draw(100, "not a date"), false],
    [draw("12345678901234567890", undefined), draw("12345678901234567889", undefined), true],
    [draw("b", undefined), draw("a", undefined), true],
    [draw(5, "2026-12-18 10:00:00"), draw(5, "2026-12-18 10:00:00"), false],
    // A held clock's end moves with the time: the earlier draw's end can lie later.
    [draw(52, "2026-12-18 10:00:03"), draw(51, "2026-12-18 10:00:25"), true],
    [draw(51, "2026-12-18 10:00:25"), draw(52, "2026-12-18 10:00:03"), false],
    [draw("b2", "2026-12-18 10:02:00"), draw("a1", "2026-12-18 10:00:00"), true],
    [draw("a1", "2026-12-18 10:00:00"), draw("b2", "2026-12-18 10:02:00"), false],
    [draw(5, "2026-12-18 10:00:07"), draw(5, "2026-12-18 10:00:00"), false],
    [undefined, draw(1), false],
    [draw(1), undefined, true],
  ];
  for (const [a, b, later] of cases) assert.equal(context.drawComesAfter(a, b), later, JSON.stringify([a, b]));
});

test("only an answer to a newer request than the last taken, naming no earlier draw, moves the page", () => {
  const { context } = loadDrawSync();
  const sync = context.createDrawSync(() => {});
  const first = sync.nextRequest();
  const second = sync.nextRequest();
  assert.equal(sync.take(second, draw(52)), true);
  assert.equal(sync.take(first, draw(51)), false, "the older request's answer came last");
  assert.equal(sync.take(first, draw(52)), false, "an older answer on the same draw carries older seconds");
  assert.equal(sync.draw.id, 52);
  const third = sync.nextRequest();
  assert.equal(sync.take(third, draw(51)), false, "a newer request naming an earlier draw");
  assert.equal(sync.take(third, draw(52, undefined)), true, "the same draw again is taken");
  assert.equal(sync.take(sync.nextRequest(), draw(53)), true);
  assert.equal(sync.draw.id, 53);
});

test("after a draw's end the page asks again until an answer names a later draw", () => {
  const { context, timers, fireTimers } = loadDrawSync();
  let asked = 0;
  const sync = context.createDrawSync(() => asked++);
  sync.take(sync.nextRequest(), draw(51));
  assert.equal(sync.awaitingNext(), false);
  sync.drawEnded(draw(51));
  sync.drawEnded(draw(51));
  assert.equal(sync.awaitingNext(), true);
  assert.equal(timers.size, 1, "one retry however often the end is told");
  fireTimers();
  fireTimers();
  assert.equal(asked, 2);
  sync.take(sync.nextRequest(), draw(51));
  assert.equal(sync.awaitingNext(), true, "the ended draw again does not end the wait");
  sync.take(sync.nextRequest(), draw(52));
  assert.equal(sync.awaitingNext(), false);
  assert.equal(timers.size, 0, "the retry stops with the next draw");
  fireTimers();
  assert.equal(asked, 2);
  sync.drawEnded(draw(51));
  assert.equal(sync.awaitingNext(), false, "an earlier draw's end told late changes nothing");
  assert.equal(timers.size, 0);

  const late = context.createDrawSync(() => asked++);
  late.take(late.nextRequest(), draw(52));
  late.drawEnded(draw(51));
  assert.equal(late.awaitingNext(), false, "the page already runs a later draw");
  assert.equal(timers.size, 0, "so nothing is asked again");
});

test("a once-per-draw step runs for each later draw only, told in any order and any number of times", () => {
  const { context } = loadDrawSync();
  const once = context.oncePerDraw();
  const told = [undefined, undefined, draw(51, "2026-12-18 10:00:00"), draw(51, "2026-12-18 10:00:04"), draw(52, "2026-12-18 10:01:40"), draw(51, "2026-12-18 10:00:00"), draw(53), draw(52), draw(53)];
  assert.deepEqual(
    told.map((d) => once(d)),
    [true, false, true, false, true, false, true, false, false],
  );
});
