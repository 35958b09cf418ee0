// The demo game server as page tests drive it: started in this process on a
// free loopback port, steered through its control interface.
import { createDemoServer } from "../../../demo-server/lib/app.js";

const POLL_MS = 50;

export class DemoControl {
  constructor(server) {
    this.server = server;
    this.url = server.url;
  }

  static async start(options = {}) {
    return new DemoControl(await createDemoServer({ port: 0, ...options }));
  }

  // Any route of the control interface; the methods below name the common ones.
  async control(method, path, body) {
    const res = await fetch(`${this.url}/__control/${path}`, {
      method,
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const value = await res.json();
    if (!res.ok) throw new Error(`control ${method} ${path}: ${value.error ?? res.status}`);
    return value;
  }

  // Requests the pages made, oldest first; `path` keeps only that path.
  async requests({ path, since = 0 } = {}) {
    const { requests } = await this.control("GET", `requests?since=${since}`);
    return path ? requests.filter((r) => r.path === path) : requests;
  }

  clearRequests() {
    return this.control("DELETE", "requests");
  }

  // Events of the channel, oldest first; `event` keeps only that name.
  async events({ event, direction, since = 0 } = {}) {
    const { events } = await this.control("GET", `events?since=${since}`);
    return events.filter((e) => (!event || e.event === event) && (!direction || e.direction === direction));
  }

  clearEvents() {
    return this.control("DELETE", "events");
  }

  // { path, method?, status?, envelope?, body?, content_type?, delay_ms?, drop?, times? }
  script(answer) {
    return this.control("POST", "script", answer);
  }

  clearScripts() {
    return this.control("DELETE", "script");
  }

  emit(event, payload, username) {
    return this.control("POST", "emit", { event, payload, username });
  }

  // What happens to the next bid(s): mode "fail" (bid_failed, after
  // delay_ms when given), "swallow_success" (booked, never answered) or
  // "delay_success"; { family, times, message, delay_ms }.
  bidFault(mode, options = {}) {
    return this.control("POST", "bid_fault", { mode, ...options });
  }

  // A network outage of the event channel: open channels are cut, new ones
  // fail for that many seconds; the pages' clients reconnect afterwards.
  channelOutage(downSeconds) {
    return this.control("POST", "channel", { down_seconds: downSeconds });
  }

  fundTransfer(username, amount, type = "credit") {
    return this.control("POST", "fund_transfer", { username, amount, type });
  }

  // family: "andarbahar", "lucky_card" or "lucky_card_timer_16";
  // { remain_time?, result?, frozen? }
  setClock(family, clock) {
    return this.control("POST", "clock", { family, ...clock });
  }

  state() {
    return this.control("GET", "state");
  }

  // { username, balance?, grants?: { andar_bahar: false, ... } }
  operator(changes) {
    return this.control("POST", "operator", changes);
  }

  // { version?, is_strickt_update?, socket_token? }
  settings(changes) {
    return this.control("POST", "settings", changes);
  }

  reset() {
    return this.control("POST", "reset");
  }

  async waitForRequests(path, count = 1, timeoutMs = 5000) {
    return this.#poll(() => this.requests({ path }), count, `${count} request(s) to ${path}`, timeoutMs);
  }

  async waitForEvents(event, count = 1, timeoutMs = 5000) {
    return this.#poll(() => this.events({ event }), count, `${count} event(s) ${event}`, timeoutMs);
  }

  async #poll(read, count, what, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const found = await read();
      if (found.length >= count) return found;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; saw ${found.length}`);
      await new Promise((r) => setTimeout(r, POLL_MS));
    }
  }

  close() {
    return this.server.close();
  }
}
