// Starts a fresh demo server on a free loopback port and talks to it the way
// the pages do: form, JSON and bare calls, and the Socket.IO event channel.
import { io } from "socket.io-client";
import { createDemoServer } from "../../demo-server/lib/app.js";

export const PAGE_ORIGIN = "app://localhost";
export const FINGERPRINT = "0123456789abcdef0123456789abcdef";

export async function startServer(options = {}) {
  const server = await createDemoServer({ port: 0, ...options });
  const post = async (path, init) => {
    const res = await fetch(server.url + path, { method: "POST", ...init, headers: { Origin: PAGE_ORIGIN, ...init.headers } });
    const text = await res.text();
    let body;
    try {
      body = JSON.parse(text);
    } catch {
      body = text;
    }
    return { status: res.status, headers: res.headers, body };
  };
  return {
    server,
    url: server.url,
    state: () => server.context.state,
    form: (path, fields) =>
      post(path, {
        body: new URLSearchParams(fields).toString(),
        headers: { "Content-Type": "application/x-www-form-urlencoded; charset=UTF-8" },
      }),
    formWithoutKeys: (path) => post(path, { headers: {} }),
    json: (path, value) => post(path, { body: JSON.stringify(value), headers: { "Content-Type": "application/json" } }),
    bare: (path) => post(path, { headers: {} }),
    control: async (method, path, body) => {
      const res = await fetch(`${server.url}/__control/${path}`, {
        method,
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      return { status: res.status, body: await res.json() };
    },
    close: () => server.close(),
  };
}

// Opens the channel as a game page does; resolves once connected or refused.
export function connectChannel(url, { token = "demo-token", userName = "demo1", group = "counter", origin } = {}) {
  const socket = io(url, {
    transports: ["websocket"],
    extraHeaders: origin ? { Origin: origin } : {},
    reconnection: false,
    auth: { token },
    query: { group, unique_id: userName },
  });
  return new Promise((resolve) => {
    socket.on("connect", () => resolve({ socket, error: null }));
    socket.on("connect_error", (error) => resolve({ socket, error }));
  });
}

export function nextEvent(socket, names, timeoutMs = 3000) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${names.join("/")} within ${timeoutMs} ms`)), timeoutMs);
    for (const name of names) {
      socket.once(name, (payload) => {
        clearTimeout(timer);
        resolve({ name, payload });
      });
    }
  });
}

export function emptyAndarBaharBoard() {
  const keys = [
    ...Array.from({ length: 90 }, (_, i) => String(i + 10)),
    ...Array.from({ length: 10 }, (_, i) => `0${i}`),
    ...Array.from({ length: 10 }, (_, i) => `A_${i}`),
    ...Array.from({ length: 10 }, (_, i) => `B_${i}`),
  ];
  return Object.fromEntries(keys.map((k) => [k, 0]));
}

export function andarBaharBid(gameId, stakes, userName = "demo1") {
  return {
    bidds: { ...emptyAndarBaharBoard(), ...stakes },
    counter_name: userName,
    game_type: "andar-bahar",
    round_start_time: "2026-01-01T00:00:00.000Z",
    game_id: gameId,
  };
}

const CARD_KEYS_12 = ["JH", "JS", "JD", "JC", "QH", "QS", "QD", "QC", "KH", "KS", "KD", "KC"];
const CARD_KEYS_16 = ["AH", "AS", "AD", "AC", ...CARD_KEYS_12];

export function cardBid(edition, gameId, stakes, { userName = "demo1", userId = 17, ticketId = "ABCDEFGH12" } = {}) {
  const keys = edition === 16 ? CARD_KEYS_16 : CARD_KEYS_12;
  const bidds = Object.fromEntries(keys.map((k) => [k, String(stakes[k] ?? 0)]));
  const total = Object.values(stakes).reduce((s, v) => s + v, 0);
  return {
    bidds,
    counter_name: userName,
    game_id: gameId,
    game_type: edition === 16 ? "lucky_card_16" : "lucky_card_timer",
    ticket_id: ticketId,
    round_start_time: "2026-01-01T00:00:00.000Z",
    unique_id: `counter${userId}`,
    bid_data: {
      gameName: edition === 16 ? "LUCKY 16 CARDS" : "LUCKY 12 CARDS",
      terminal: userName,
      ticketId: gameId,
      dateTime: "01/01/2026, 10:00:00 AM",
      totalAmount: String(total),
      bidds: Object.entries(stakes)
        .map(([k, v]) => `${k} ${v}`)
        .join(", "),
    },
  };
}

// A fresh server with one open channel of demo1, for a describe block.
export function useServerWithChannel(hooks) {
  const fixture = {};
  hooks.before(async () => {
    fixture.s = await startServer();
    ({ socket: fixture.socket } = await connectChannel(fixture.s.url));
  });
  hooks.after(async () => {
    fixture.socket.close();
    await fixture.s.close();
  });
  return fixture;
}
