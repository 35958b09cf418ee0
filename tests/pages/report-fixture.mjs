// The report panel's tests run on every game page that carries it: one row
// a page, with the values in which the pages differ.
import { DEFAULT_STORAGE, eventually, holdAndarDraw, openAndarPage, usePageEnvironment } from "./andar-fixture.mjs";

export const REPORT_PAGES = [
  {
    name: "Andar Bahar",
    path: "/Andarbahar/game.html",
    family: "andarbahar",
    gameName: "andar_bahar",
    opener: ".reportButtonClick",
    opensAfterHistory: true,
    results: "digits",
  },
  {
    name: "12 cards",
    path: "/game/game.html",
    family: "lucky_card",
    gameName: "lucky_card",
    opener: "#info_button",
    opensAfterHistory: false,
    results: "cards",
    pictureFolder: "/game/assets/",
    // The loader keeps the page hidden for its first 5 s.
    loaderMs: 5000,
  },
  {
    name: "16 cards",
    path: "/SixteenCard/sixteen_card.html",
    family: "lucky_card_timer_16",
    gameName: "sixteen_card",
    opener: "#info_button",
    opensAfterHistory: false,
    results: "cards",
    pictureFolder: "/SixteenCard/assets/",
    loaderMs: 5000,
  },
];

export const CARD_PAGES = REPORT_PAGES.filter((row) => row.results === "cards");

export const ANDAR_BAHAR = REPORT_PAGES[0];

export const envelope = (extras, message = "", status = extras.length ? "success" : "error") => ({ status, message, extras });

// The time zones and clock times under which the panel's date texts are
// checked: UTC at noon, and India half an hour after local midnight, when
// the UTC date is still the day before. `at` gives the moment of a local
// date (month 1 to 12) at that clock time; `stamps` are the receipts' time
// texts at `at(2026, 12, 14, 5)`, five seconds past.
const KOLKATA_OFFSET_MS = 5.5 * 3600 * 1000;
export const CLOCKS = [
  {
    name: "UTC at noon",
    timezoneId: "UTC",
    at: (y, m, d, s = 0) => Date.UTC(y, m - 1, d, 12, 0, s),
    stamps: { claim_time: "14/12/26 12:00 pm", cancel_time: "12/14/2026, 12:00:05 PM", report_time: "2026-12-14 12:00:05" },
  },
  {
    name: "Asia/Kolkata at 00:30",
    timezoneId: "Asia/Kolkata",
    at: (y, m, d, s = 0) => Date.UTC(y, m - 1, d, 0, 30, s) - KOLKATA_OFFSET_MS,
    stamps: { claim_time: "14/12/26 12:30 am", cancel_time: "12/14/2026, 12:30:05 AM", report_time: "2026-12-14 00:30:05" },
  },
];

export const stampMoment = (clock) => clock.at(2026, 12, 14, 5);

// Opens a game page in American English on UTC unless told otherwise, so
// its date texts are known, and waits until the panel's script has run and
// the page is ready.
export async function openReportPage(env, row, { storage = DEFAULT_STORAGE, clockAt, locale = "en-US", timezoneId = "UTC" } = {}) {
  const page = await openAndarPage(env.browser, env, {
    storage,
    fakeClock: true,
    clockAt,
    path: row.path,
    locale,
    timezoneId,
  });
  await eventually(page, () => document.readyState === "complete" && $(".from-year option").length > 0);
  if (row.loaderMs) await page.clock.runFor(row.loaderMs);
  return page;
}

// Bodies of the POST requests of one path, parsed as their form.
export async function posted(env, path) {
  const { requests } = await env.control("GET", "requests");
  const read = (r) =>
    r.content_type?.startsWith("application/json") ? JSON.parse(r.body) : Object.fromEntries(new URLSearchParams(r.body));
  return requests.filter((r) => r.method === "POST" && r.path === path).map(read);
}

export async function requestsOf(env, path) {
  const { requests } = await env.control("GET", "requests");
  return requests.filter((r) => r.method === "POST" && r.path === path);
}

export async function scriptAnswer(env, path, answer) {
  await env.control("POST", "script", { path, ...answer });
}

export async function openPanel(page, row) {
  await page.click(row.opener);
  await eventually(page, () => $(".reportPage").css("display") !== "none");
}

export const messageBox = (page) =>
  page.evaluate(() => ($(".ReportClaimModal").css("display") === "none" ? null : $(".ReportClaimMessage").text()));

// An Andar Bahar history row as the game server lists it.
export function abTicket(overrides = {}) {
  return {
    game_no: "AB1001",
    ticket_date_time: "2026-12-14T19:08:09.000Z",
    game_id: 250031,
    start_time: "2026-12-14T19:05:00.000Z",
    end_time: "2026-12-14T19:10:00.000Z",
    play_balance: 40,
    won_balance: 180,
    claim_status: "",
    status: "closed",
    result: JSON.stringify({ andar: 9, bahar: 8, x_val: "2x" }),
    bid_placed: { "98": 2, "00": 0 },
    ...overrides,
  };
}

// One environment per test file with the Andar Bahar draw held before each
// test; every page a test opened is closed after it, once it is known to have
// thrown nothing.
export const reportSuite = () => usePageEnvironment({ prepare: holdAndarDraw(), checkPageErrors: true });
