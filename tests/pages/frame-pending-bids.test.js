// The pairing of bid answers with the bids that wait for them
// (page-parts/frame/pending-bids.js), with each game page's profile row, in
// a bare script context under Node.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const part = (name) => readFileSync(path.join(repo, "page-parts/frame", name), "utf8");

// A fresh registry of one page; `warnings` collects what it says on the console.
// `clock.now` is the page's time in ms; a bid given `sentAt` was sent then.
function registryOf(pageName, bids, clock = { now: 0 }) {
  const warnings = [];
  const context = vm.createContext({ console: { warn: (...args) => warnings.push(args) }, Date: { now: () => clock.now } });
  vm.runInContext(part("game-page-profile.js") + "\nconst PAGE_PROFILE = GAME_PAGE_PROFILES." + pageName + ";\n" + part("pending-bids.js") + "\nthis.pendingBids = pendingBids;", context);
  const registry = context.pendingBids;
  for (const { sentAt, ...bid } of bids) {
    const now = clock.now;
    clock.now = sentAt ?? now;
    registry.add(bid);
    clock.now = now;
  }
  return { registry, warnings, names: () => Array.from(registry.waiting, (bid) => bid.name) };
}

// [what, page, waiting bids, answer, the bid taken (name) or null]
const PAIRINGS = [
  ["the oldest bid of the answer's amount", "andar_bahar", [{ name: "a", total: 10, gameId: 5 }, { name: "b", total: 30, gameId: 5 }, { name: "c", total: 30, gameId: 5 }], { amount: 30 }, "b"],
  ["an amount sent as text", "andar_bahar", [{ name: "a", total: 10, gameId: 5 }, { name: "b", total: 25, gameId: 5 }], { amount: "25" }, "b"],
  ["no bid of that amount", "andar_bahar", [{ name: "a", total: 10, gameId: 5 }], { amount: 20 }, null],
  ["an answer without amount", "andar_bahar", [{ name: "a", total: 10, gameId: 5 }], { ticket_id: "T1" }, null],
  [
    "a card answer names its own ticket, not an older bid of the same total and game",
    "lucky_card",
    [{ name: "a", total: 15, gameId: 7, ticketId: "T1" }, { name: "b", total: 15, gameId: 7, ticketId: "T2" }],
    { amount: 15, ticket_id: "T2", bid_data: { ticketId: 7 } },
    "b",
  ],
  [
    "a card answer with a server ticket id is paired by the game in its bid_data",
    "sixteen_card",
    [{ name: "a", total: 15, gameId: 6, ticketId: "T1" }, { name: "b", total: 15, gameId: 7, ticketId: "T2" }],
    { amount: 15, ticket_id: "SRV99", bid_data: { ticketId: "7" } },
    "b",
  ],
  [
    "a card answer whose echo names no waiting bid",
    "lucky_card",
    [{ name: "a", total: 15, gameId: 6, ticketId: "T1" }],
    { amount: 15, ticket_id: "SRV99", bid_data: { ticketId: 7 } },
    null,
  ],
  ["a card answer without bid_data nor a known ticket", "lucky_card", [{ name: "a", total: 15, gameId: 6, ticketId: "T1" }], { amount: 15, ticket_id: "X" }, null],
];

for (const [what, pageName, bids, answer, taken] of PAIRINGS) {
  test(`pairing: ${what}`, () => {
    const { registry, names } = registryOf(pageName, bids);
    const before = names();
    const bid = registry.takeAccepted(answer);
    assert.equal(bid?.name ?? null, taken);
    assert.deepEqual(names(), before.filter((name) => name !== taken), "only the paired bid leaves the list");
  });
}

// An answer that names only its amount, at 10 s: a bid of that total sent
// more than 5 s before has lost its answer once a younger one of that total
// waits. [what, waiting bids, bid taken, bids left]
const OVERDUE = [
  ["an overdue bid gives way to a younger one of its total", [{ name: "a", total: 20, sentAt: 1000 }, { name: "b", total: 20, sentAt: 8000 }], "b", []],
  ["bids of one total sent close together are answered oldest first", [{ name: "a", total: 20, sentAt: 7000 }, { name: "b", total: 20, sentAt: 8000 }], "a", ["b"]],
  ["a lone overdue bid still takes its slow answer", [{ name: "a", total: 20, sentAt: 1000 }], "a", []],
  ["the youngest of overdue bids takes the answer", [{ name: "a", total: 20, sentAt: 1000 }, { name: "b", total: 20, sentAt: 2000 }], "b", []],
  ["an overdue bid of another total waits on", [{ name: "a", total: 30, sentAt: 1000 }, { name: "b", total: 20, sentAt: 1500 }, { name: "c", total: 20, sentAt: 9000 }], "c", ["a"]],
];

for (const [what, bids, taken, left] of OVERDUE) {
  test(`overdue answers: ${what}`, () => {
    const clock = { now: 10000 };
    const { registry, warnings, names } = registryOf("andar_bahar", bids.map((bid) => ({ gameId: 5, ...bid })), clock);
    assert.equal(registry.takeAccepted({ amount: 20 })?.name, taken);
    assert.deepEqual(names(), left);
    const given = bids.filter((bid) => bid.name !== taken && !left.includes(bid.name));
    assert.equal(warnings.length, given.length, "each bid given up says so on the console");
  });
}

test("a refusal takes the oldest bid; ended draws and a lost channel drop theirs with a console line each and tell the page which", () => {
  const { registry, warnings, names } = registryOf("andar_bahar", [
    { name: "a", total: 10, gameId: 5 },
    { name: "b", total: 10, gameId: 6 },
    { name: "c", total: 20, gameId: "6" },
    { name: "d", total: 30, gameId: 6 },
  ]);
  const givenUp = [];
  let emptied = 0;
  registry.onGivenUp = (bids, reason) => givenUp.push([Array.from(bids, (bid) => bid.name), reason]);
  registry.onEmptied = () => (emptied += 1);
  assert.equal(registry.takeRefused().name, "a");
  registry.add({ name: "e", total: 40, gameId: 5 });
  registry.dropEndedDraws("6");
  assert.deepEqual(names(), ["b", "c", "d"], "ids compare as texts");
  assert.equal(warnings.length, 1);
  assert.match(warnings[0][0], /draw has ended/);
  registry.dropEndedDraws("6");
  assert.deepEqual(givenUp, [[["e"], "its draw has ended"]], "a drop of none tells nothing");
  assert.equal(emptied, 0);
  registry.dropAll("the event channel was lost");
  assert.deepEqual(names(), []);
  assert.equal(warnings.length, 4);
  assert.deepEqual(givenUp[1], [["b", "c", "d"], "the event channel was lost"]);
  assert.equal(emptied, 1, "the list emptied by a drop");
  assert.equal(registry.takeRefused(), undefined);
  registry.add({ name: "f", total: 10, gameId: 6 });
  registry.add({ name: "g", total: 20, gameId: 6 });
  registry.takeAccepted({ amount: 20 });
  assert.equal(emptied, 1, "a bid still waits");
  registry.takeRefused();
  assert.equal(emptied, 2, "the list emptied by an answer");
  assert.equal(givenUp.length, 2, "answered bids are not given up");
});

test("card pages keep an ended draw's bids for their late answers until the next draw ends; a newer draw's key outranks them", () => {
  const { registry, warnings, names } = registryOf("lucky_card", [{ name: "a", total: 10, gameId: 5, ticketId: "T1" }]);
  registry.dropEndedDraws(5);
  registry.dropEndedDraws("6");
  registry.add({ name: "b", total: 20, gameId: 6, ticketId: "T2" });
  assert.deepEqual(names(), ["a", "b"], "the draw just ended still waits");
  assert.equal(registry.runningDrawOutranks("6", 5), true, "the running draw's key is newer than an ended draw's bid");
  assert.equal(registry.runningDrawOutranks("4", 5), false);
  assert.equal(registry.runningDrawOutranks("6", "6"), false);
  assert.equal(registry.takeAccepted({ amount: 10, ticket_id: "T1", bid_data: { ticketId: 5 } })?.name, "a", "its late answer still pairs");
  registry.add({ name: "c", total: 30, gameId: 6, ticketId: "T3" });
  registry.dropEndedDraws(7);
  registry.dropEndedDraws(8);
  assert.deepEqual(names(), [], "two draws on, the answers are given up");
  assert.equal(warnings.length, 2);
});
