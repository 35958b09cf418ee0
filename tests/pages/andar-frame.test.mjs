// The frame the game pages share, on the Andar Bahar page: claims, the win
// query, fund transfers, server errors, toasts, settings, the game switcher
// and the no-internet notice.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  bridgeCalls,
  bridgeFlushed,
  decodeGameData,
  DEFAULT_STORAGE,
  eventually,
  failPrints,
  holdAndarDraw,
  openAndarPage,
  usePageEnvironment,
  waitForValue,
} from "./andar-fixture.mjs";
import { spyOnPage } from "./andar-page-helpers.mjs";

const env = usePageEnvironment({ prepare: holdAndarDraw() });
let page;

async function openPage(storage = DEFAULT_STORAGE) {
  page = await openAndarPage(env.browser, env, { fakeClock: true, storage });
  await eventually(page, () => timeLeft !== undefined && $("#user_balance").text() !== "0");
  await spyOnPage(page);
  return page;
}

const envelope = (extras, message = "") => ({ status: extras.length ? "success" : "error", message, extras });

async function posted(path) {
  const { requests } = await env.control("GET", "requests");
  const read = (r) =>
    r.content_type?.startsWith("application/json") ? JSON.parse(r.body) : Object.fromEntries(new URLSearchParams(r.body));
  return requests.filter((r) => r.method === "POST" && r.path === path).map(read);
}

const shown = () =>
  page.evaluate(() => ({
    modal: $("#claimModal").css("display") === "none" ? null : $("#claimMessage").text(),
    balance: $("#user_balance").text(),
    field: $("#ticket_input").val(),
  }));

// Claim by typed ticket id: each answer and what the operator sees.
const TICKET = { game_id: 250031, play_balance: 40, ticket_date_time: "2026-12-14 19:08:09" };
const CLAIMS = [
  {
    name: "a win of 250",
    answer: { envelope: envelope([{ won_balance: "250", ticket_data: [TICKET] }], "Claimed") },
    modal: "Congratulation you won : 250 !",
    receipt: { game_id: 250031, draw_time: "2026-12-14 19:08:09", play_point: 40, claim_point: 250 },
  },
  { name: "a ticket that won nothing", answer: { envelope: envelope([{ won_balance: 0, ticket_data: [TICKET] }]) }, modal: "Better Luck Next Time !" },
  { name: "a refusal", answer: { envelope: envelope([], "<b>Ticket already claimed</b>") }, modal: "<b>Ticket already claimed</b>" },
  {
    name: "a win whose record lacks ticket data",
    answer: { envelope: envelope([{ won_balance: 90 }], "Claimed") },
    modal: "Congratulation you won : 90 !",
    receipt: { claim_point: 90 },
  },
];

for (const claim of CLAIMS) {
  test(`claim by ticket id: ${claim.name}`, async () => {
    await openPage();
    await env.control("POST", "script", { path: "/andarbahar/claim_ticket", ...claim.answer });
    await page.fill("#ticket_input", "  TK42 ");
    await page.press("#ticket_input", "Enter");
    await waitForValue(() => posted("/counter/fetch_balance"), (bodies) => bodies.length >= 2);
    await eventually(page, () => $("#ticket_input").val() === "" && $("#claimModal").css("display") !== "none");
    assert.deepEqual(await posted("/andarbahar/claim_ticket"), [{ tiket_id: "TK42" }]);
    assert.equal((await shown()).modal, claim.modal);
    assert.equal(await page.evaluate(() => $("#claimMessage").children().length), 0, "server text stays text");
    const prints = await bridgeCalls(page, "invoke", "print_recipt");
    if (!claim.receipt) {
      assert.deepEqual(prints, []);
      return;
    }
    assert.equal(prints.length, 1);
    assert.equal(prints[0].args.functionType, "claim");
    const { quoted, record } = decodeGameData(prints[0].args.gameData);
    assert.equal(quoted, false, "the claim by ticket id goes without quotes");
    const { claim_time: claimTime, ...members } = record;
    assert.deepEqual(members, { terminal_name: "demo1", ticket_id: "TK42", ...claim.receipt });
    assert.deepEqual(Object.keys(record).slice(-1), ["claim_time"]);
    assert.match(claimTime, /^\d\d\/\d\d\/\d\d \d\d:\d\d [ap]m$/);
  });
}

test("a win by ticket id raises the shown balance at once, then the sync puts the server's", async () => {
  await openPage();
  await env.control("POST", "script", [
    { path: "/andarbahar/claim_ticket", envelope: envelope([{ won_balance: 250, ticket_data: [TICKET] }]) },
    { path: "/counter/fetch_balance", delay_ms: 400, envelope: envelope([{ balance: 10300 }]) },
  ]);
  await page.fill("#ticket_input", "TK1");
  await page.evaluate(() => claimManual());
  assert.equal((await shown()).balance, "10250");
  await eventually(page, () => $("#user_balance").text() === "10300" && localStorage.getItem("balance") === "10300");
});

test("Enter with an empty claim field asks for a ticket id and syncs the balance", async () => {
  await openPage();
  const syncsBefore = (await posted("/counter/fetch_balance")).length;
  await page.keyboard.press("Enter");
  await waitForValue(() => posted("/counter/fetch_balance"), (bodies) => bodies.length === syncsBefore + 1);
  assert.equal((await shown()).modal, "Please Enter Ticket ID !");
  assert.deepEqual(await posted("/andarbahar/claim_ticket"), []);
});

test("typing anywhere moves the focus to the claim field", async () => {
  await openPage();
  await page.click(".page-background", { force: true, position: { x: 5, y: 5 } }).catch(() => {});
  await page.keyboard.type("T7");
  assert.equal(await page.evaluate(() => document.activeElement.id), "ticket_input");
});

test("a claim answered with 500 keeps the typed id and opens the no-internet notice", async () => {
  await openPage();
  await env.control("POST", "script", { path: "/andarbahar/claim_ticket", status: 500, envelope: envelope([]) });
  await page.fill("#ticket_input", "TK9");
  await page.evaluate(() => claimManual());
  const after = await page.evaluate(() => [$(".noInternetModal").css("display"), $("#ticket_input").val(), $("#claimModal").css("display")]);
  assert.deepEqual(after, ["flex", "TK9", "none"]);
});

test("a failed claim receipt shows the print-error box; the claim stands", async () => {
  await openPage();
  failPrints(page, "Error executing child process: not found");
  await env.control("POST", "script", { path: "/andarbahar/claim_ticket", envelope: envelope([{ won_balance: 5, ticket_data: [TICKET] }]) });
  await page.fill("#ticket_input", "TK5");
  await page.evaluate(() => claimManual());
  const [box] = await waitForValue(() => bridgeCalls(page, "confirm"), (calls) => calls.length === 1);
  assert.equal(box.message, "Print receipt error: Error executing child process: not found");
  assert.equal((await shown()).modal, "Congratulation you won : 5 !");
});

test("with printClaim off a winning claim prints nothing", async () => {
  await openPage({ ...DEFAULT_STORAGE, printClaim: "false" });
  await env.control("POST", "script", { path: "/andarbahar/claim_ticket", envelope: envelope([{ won_balance: 5, ticket_data: [TICKET] }]) });
  await page.fill("#ticket_input", "TK5");
  await page.evaluate(() => claimManual());
  assert.equal((await shown()).modal, "Congratulation you won : 5 !");
  await bridgeFlushed(page);
  assert.deepEqual(await bridgeCalls(page, "invoke", "print_recipt"), []);
});

// The automatic claims ask all three games and show the total won.
const AUTO_CLAIMS = [
  {
    name: "wins in two games show their total",
    answers: [
      { path: "/andarbahar/claim_all_tickets", envelope: envelope([{ won_balance: "100" }]) },
      { path: "/lucky_card_timer_16/claim_all_tickets", envelope: envelope([{ won_balance: 50 }]) },
      { path: "/lucky_card/claim_all_tickets", envelope: envelope([], "Nothing to claim") },
    ],
    calls: ["andarbahar", "lucky_card_timer_16", "lucky_card"],
    modal: "Congratulation you won : 150 !",
    report: null,
  },
  {
    name: "a failed second call still shows what the first won",
    answers: [
      { path: "/andarbahar/claim_all_tickets", envelope: envelope([{ won_balance: 70 }]) },
      { path: "/lucky_card_timer_16/claim_all_tickets", status: 500, envelope: envelope([]) },
    ],
    calls: ["andarbahar", "lucky_card_timer_16"],
    modal: "Congratulation you won : 70 !",
    notice: true,
    report: null,
  },
  {
    name: "nothing claimed writes the server's word into the report panel's box",
    answers: [
      { path: "/andarbahar/claim_all_tickets", envelope: envelope([], "No ticket to claim") },
      { path: "/lucky_card_timer_16/claim_all_tickets", envelope: envelope([]) },
      { path: "/lucky_card/claim_all_tickets", envelope: envelope([]) },
    ],
    calls: ["andarbahar", "lucky_card_timer_16", "lucky_card"],
    modal: null,
    report: "No ticket to claim",
  },
];

for (const auto of AUTO_CLAIMS) {
  test(`automatic claims: ${auto.name}`, async () => {
    await openPage();
    await env.control("POST", "script", auto.answers);
    const syncsBefore = (await posted("/counter/fetch_balance")).length;
    await page.evaluate(() => autoClaim());
    const families = (await env.control("GET", "requests")).requests
      .filter((r) => r.method === "POST" && r.path.endsWith("/claim_all_tickets"))
      .map((r) => [r.path.split("/")[1], JSON.parse(r.body)]);
    assert.deepEqual(families, auto.calls.map((family) => [family, { user_name: "demo1" }]));
    assert.equal((await shown()).modal, auto.modal);
    assert.equal(await page.evaluate(() => $(".noInternetModal").css("display") === "flex"), Boolean(auto.notice));
    const report = await page.evaluate(() => ($(".ReportClaimModal").css("display") === "none" ? null : $(".ReportClaimMessage").text()));
    assert.equal(report, auto.report);
    if (auto.modal) await waitForValue(() => posted("/counter/fetch_balance"), (bodies) => bodies.length === syncsBefore + 1);
  });
}

test("automatic claims switched off make no call", async () => {
  await openPage({ ...DEFAULT_STORAGE, autoClaim: "false" });
  await page.evaluate(() => autoClaim());
  assert.deepEqual(await posted("/andarbahar/claim_all_tickets"), []);
});

// The win query reads and removes the last-round key.
const WIN_QUERIES = [
  { name: "no key shows 0 and asks nothing", key: null, answer: null, win: "0", keyAfter: null, asked: false },
  { name: "a win is shown and the key removed", key: "250040", answer: { envelope: envelope([{ win_amount: 70 }]) }, win: "70", keyAfter: null, asked: true },
  { name: "a null win keeps the box and removes the key", key: "250040", answer: { envelope: envelope([{ win_amount: null }]) }, win: "5", keyAfter: null, asked: true },
  { name: "an answer without record keeps the key", key: "250040", answer: { envelope: envelope([]) }, win: "5", keyAfter: "250040", asked: true },
  { name: "a 500 keeps the key for the next draw", key: "250040", answer: { status: 500, envelope: envelope([]) }, win: "5", keyAfter: "250040", asked: true, notice: true },
];

for (const query of WIN_QUERIES) {
  test(`win query: ${query.name}`, async () => {
    await openPage();
    if (query.answer) await env.control("POST", "script", { path: "/andarbahar/get_win_amount", ...query.answer });
    await page.evaluate((key) => {
      $("#winBox").text(5);
      if (key !== null) localStorage.setItem("last_round_game_id", key);
    }, query.key);
    await page.evaluate(() => winAmountFetch());
    const after = await page.evaluate(() => [$("#winBox").text(), localStorage.getItem("last_round_game_id"), $(".noInternetModal").css("display")]);
    assert.deepEqual(after, [query.win, query.keyAfter, query.notice ? "flex" : "none"]);
    assert.deepEqual(await posted("/andarbahar/get_win_amount"), query.asked ? [{ game_id: query.key, user_name: "demo1" }] : []);
  });
}

test("the page start removes the last round's key", async () => {
  page = await openAndarPage(env.browser, env, { fakeClock: true, storage: { ...DEFAULT_STORAGE, last_round_game_id: "250001" } });
  await eventually(page, () => timeLeft !== undefined);
  assert.equal(await page.evaluate(() => localStorage.getItem("last_round_game_id")), null);
});

// Fund transfers move the stored balance and show it.
const TRANSFERS = [
  { type: "credit", amount: "10", balance: 10010 },
  { type: "debit", amount: 25, balance: 9975 },
  { type: "Credit", amount: 5, balance: 9995 },
];

for (const transfer of TRANSFERS) {
  test(`fund transfer of type ${transfer.type} with amount ${JSON.stringify(transfer.amount)}`, async () => {
    await openPage();
    await page.evaluate(() => $("#user_balance").text(9000));
    await env.control("POST", "emit", { event: "fund_transfer", username: "demo1", payload: { username: "demo1", amount: transfer.amount, type: transfer.type } });
    await eventually(page, () => localStorage.getItem("balance") !== "10000");
    assert.deepEqual(await page.evaluate(() => [localStorage.getItem("balance"), $("#user_balance").text()]), [
      String(transfer.balance),
      String(transfer.balance),
    ]);
  });
}

test("a fund transfer without a number keeps the stored balance and asks the server for it", async () => {
  await openPage();
  // The sync's answer names no balance, so what is stored is the transfer's doing.
  await env.control("POST", "script", { path: "/counter/fetch_balance", envelope: envelope([]) });
  const syncsBefore = (await posted("/counter/fetch_balance")).length;
  await env.control("POST", "emit", { event: "fund_transfer", username: "demo1", payload: { amount: "ten", type: "credit" } });
  await waitForValue(() => posted("/counter/fetch_balance"), (bodies) => bodies.length === syncsBefore + 1);
  assert.deepEqual(await page.evaluate(() => [localStorage.getItem("balance"), $("#user_balance").text()]), ["10000", "10000"]);
});

test("a server error shows its message as text", async () => {
  await openPage();
  await env.control("POST", "emit", { event: "server_error", username: "demo1", payload: { message: "<img src=x onerror=alert(1)>Down" } });
  await eventually(page, () => window.__toasts.length > 0);
  assert.deepEqual(await page.evaluate(() => [window.__toasts, $("#message").text(), $("#message img").length]), [
    [["<img src=x onerror=alert(1)>Down", 1000]],
    "<img src=x onerror=alert(1)>Down",
    0,
  ]);
});

test("the page announces the operator once and beats every second", async () => {
  await openPage();
  await page.clock.runFor(3000);
  const { events } = await env.control("GET", "events");
  const connect = events.find((e) => e.direction === "connect");
  assert.equal(connect.args[0].query.group, "counter");
  assert.equal(connect.args[0].query.unique_id, "demo1");
  await waitForValue(
    async () => (await env.control("GET", "events")).events.filter((e) => e.event === "heartbeat"),
    (beats) => beats.length >= 3,
  );
  const announced = (await env.control("GET", "events")).events.filter((e) => e.event === "manual_connect");
  assert.deepEqual(announced.map((e) => e.args), [[{ user_id: "demo1" }]]);
});

test("a newer toast replaces the shown one and only its own timer hides it", async () => {
  await openPage();
  await page.evaluate(() => messageShow("first", 2000));
  await page.clock.runFor(500);
  await page.evaluate(() => messageShow("second"));
  await page.clock.runFor(999);
  assert.deepEqual(await page.evaluate(() => [$("#message").css("display"), $("#message").text()]), ["flex", "second"]);
  await page.clock.runFor(1);
  assert.deepEqual(await page.evaluate(() => [$("#message").css("display"), $("#message").text()]), ["none", ""]);
});

test("first visit writes the first-run preferences and shows them on the switches", async () => {
  page = await openAndarPage(env.browser, env, { fakeClock: true, storage: { user_name: "demo1", balance: "10000" } });
  await eventually(page, () => localStorage.getItem("hasVisited") === "true");
  const stored = await page.evaluate(() =>
    Object.fromEntries(["hasVisited", "autoBet", "autoClaim", "printTicket", "printClaim", "printCancel", "sound", "bluetooth"].map((k) => [k, localStorage.getItem(k)])),
  );
  assert.deepEqual(stored, { hasVisited: "true", autoBet: null, autoClaim: "true", printTicket: "true", printClaim: "true", printCancel: "true", sound: "true", bluetooth: null });
  const on = await page.evaluate(() => $(".toggle.active").map((_, e) => e.id).get());
  assert.deepEqual(on, ["autoClaim", "printTicket", "printClaim", "printCancel", "sound"]);
  assert.equal(await page.evaluate(() => [sound, $("#printButton").css("display") !== "none"].join()), "false,true", "the start saw no preferences yet");
});

test("switching automatic betting on hides PRINT only when the panel closes", async () => {
  await openPage();
  await page.click(".settingButton");
  await page.click(".toggle-container:has(#autoBet)");
  assert.equal(await page.evaluate(() => localStorage.getItem("autoBet")), "true");
  assert.notEqual(await page.evaluate(() => $("#printButton").css("display")), "none");
  await page.click(".crossSettingIcon");
  assert.deepEqual(await page.evaluate(() => [$("#printButton").css("display"), $(".settingPage").css("display")]), ["none", "none"]);
  await page.click(".settingButton");
  await page.click(".toggle-container:has(#autoBet)");
  await page.click(".crossSettingIcon");
  assert.notEqual(await page.evaluate(() => $("#printButton").css("display")), "none");
});

// The switcher moves only when the server grants the game.
const TILES = [
  { tile: "#lucky_card_game", user: "demo1", game: "lucky_card_12", moves: "/game/game.html" },
  { tile: "#sixteen_card", user: "demo1", game: "lucky_card_16", moves: "/SixteenCard/sixteen_card.html" },
  { tile: "#andar_bahar_game", user: "demo2", game: "andar_bahar", moves: null },
];

for (const { tile, user, game, moves } of TILES) {
  test(`switcher tile ${tile} for ${user} ${moves ? "moves" : "says Contact Admin"}`, async () => {
    await openPage({ ...DEFAULT_STORAGE, user_name: user });
    const navigation = moves && page.waitForRequest((request) => new URL(request.url()).pathname === moves);
    await page.click(tile);
    if (moves) await navigation;
    else await eventually(page, () => window.__toasts.some(([text]) => text === "Contact Admin"));
    assert.deepEqual(await posted("/andarbahar/get_game_granted"), [{ user_name: user, game }]);
  });
}

test("Retry reloads the page once the server answers, and says so when it does not", async () => {
  await openPage();
  await page.evaluate(() => showNoInternet());
  await env.control("POST", "script", { path: "/", method: "GET", status: 503, body: "down" });
  await page.click(".retry-button");
  await eventually(page, () => $("#retryFailed").text() === "No Internet. Please try again later!" && $(".retry-button").text() === "Retry");
  assert.equal(await page.evaluate(() => $("#retryFailed").css("display")), "block");
  await page.clock.runFor(4500);
  await eventually(page, () => $("#retryFailed").css("display") === "none");
  await page.evaluate(() => (window.__beforeReload = true));
  await page.click(".retry-button");
  await page.waitForFunction(() => window.__beforeReload === undefined, null, { polling: 50 });
  assert.equal(await page.evaluate(() => $(".noInternetModal").css("display")), "none");
});


test("sounds reuse their players: one while each use ends before the next, at most four overlapping, and a cut never stops a later use", async () => {
  page = await openAndarPage(env.browser, env, {
    fakeClock: true,
    initScript: () => {
      window.__players = [];
      window.Audio = class {
        constructor(url) { Object.assign(this, { url, paused: true, ended: false, currentTime: 0, plays: 0 }); window.__players.push(this); }
        play() { this.paused = false; this.ended = false; this.plays += 1; return Promise.resolve(); }
        pause() { this.paused = true; }
      };
    },
  });
  await eventually(page, () => timeLeft !== undefined);
  const SOUND = "./sounds/chipsound.mp3";
  await page.evaluate((s) => pageSoundPlayers.delete(s), SOUND);
  const playersOf = () => page.evaluate((s) => pageSoundPlayers.get(s).map((p) => p.plays), SOUND);
  const finishAll = () => page.evaluate(() => window.__players.forEach((p) => Object.assign(p, { paused: true, ended: true })));
  const plays = () => page.evaluate(() => window.__players.reduce((sum, p) => sum + p.plays, 0));
  // A use has run once one more play has started: its stop timer is set by then.
  const play = async (stopAfterMs) => {
    const before = await plays();
    await page.evaluate(([s, ms]) => playPageSound(s, ms), [SOUND, stopAfterMs]);
    await waitForValue(plays, (n) => n === before + 1);
  };

  for (let i = 0; i < 10; i++) {
    await play();
    await finishAll();
  }
  assert.deepEqual(await playersOf(), [10], "one player for ten uses in turn");

  for (let i = 0; i < 6; i++) await play();
  assert.deepEqual((await playersOf()).length, 4, "four players at most while all play");

  await finishAll();
  await play(1000);
  await finishAll();
  await play();
  await page.clock.runFor(1500);
  const stillPlaying = await page.evaluate((s) => pageSoundPlayers.get(s).some((p) => !p.paused), SOUND);
  assert.equal(stillPlaying, true, "the first use's cut left the later use playing");
});
