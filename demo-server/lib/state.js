// In-memory state of the demo server: operators, balances, tickets, the point
// log and the draw clocks of the three games. Everything starts afresh with
// every server.
import { randomInt } from "node:crypto";
import { DrawClock, clockFromData, clockToData } from "./draw-clock.js";
import { GAMES } from "./games.js";
import { isoText, localDayText } from "./dates.js";
import { seededUsers } from "./operators.js";

const TICKET_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

export class DemoState {
  constructor({ now = () => Date.now(), version = "1.3.6", strictUpdate = "false" } = {}) {
    this.now = now;
    this.version = version;
    this.strictUpdate = strictUpdate;
    this.users = seededUsers();
    this.tickets = new Map();
    this.pointLog = [];
    this.clocks = {};
    for (const game of Object.values(GAMES)) {
      this.clocks[game.family] = new DrawClock(game, now(), (g, draw) => this.#settle(g, draw));
    }
  }

  user(username) {
    return typeof username === "string" ? this.users.get(username) : undefined;
  }

  userById(id) {
    return [...this.users.values()].find((u) => String(u.id) === String(id));
  }

  clock(family) {
    return this.clocks[family];
  }

  // Ticket ids look like the pages' own: time in base 36 plus two random characters.
  newTicketId() {
    for (;;) {
      const suffix = TICKET_ALPHABET[randomInt(36)] + TICKET_ALPHABET[randomInt(36)];
      const id = (this.now().toString(36) + suffix).toUpperCase();
      if (!this.tickets.has(id)) return id;
    }
  }

  #move(user, delta, { ticket_id, game, event }) {
    const start = user.balance;
    user.balance = start + delta;
    this.pointLog.push({
      username: user.username,
      family: game?.family ?? null,
      row: {
        ticket_id,
        game: game?.logName ?? "fund-transfer",
        start_point: start,
        point_p: delta > 0 ? delta : 0,
        point_m: delta < 0 ? -delta : 0,
        end_point: user.balance,
        date_time: isoText(this.now()),
        event,
      },
    });
  }

  // Checks a board against the game and the operator and books it as a ticket.
  placeBid(game, user, { gameId, bids, ticketId }) {
    const clock = this.clock(game.family);
    const now = this.now();
    const draw = clock.find(gameId, now);
    if (!draw) return { error: "Unknown game" };
    if (!clock.isOpen(draw, now)) return { error: "Game closed" };
    const total = Object.values(bids).reduce((sum, stake) => sum + stake, 0);
    if (total < game.minimumBid) return { error: `Minimum bet Amount ${game.minimumBid}` };
    if (total > user.balance) return { error: "Insufficient Balance" };
    if (ticketId !== undefined && this.tickets.has(ticketId)) return { error: "Duplicate ticket id" };
    const ticket = {
      ticket_id: ticketId ?? this.newTicketId(),
      family: game.family,
      game_id: draw.id,
      username: user.username,
      bids,
      play_balance: total,
      won_balance: 0,
      claim_status: "",
      status: "",
      created: now,
      claimed_at: null,
    };
    this.tickets.set(ticket.ticket_id, ticket);
    this.#move(user, -total, { ticket_id: ticket.ticket_id, game, event: "bet" });
    return { ticket };
  }

  #settle(game, draw) {
    for (const t of this.tickets.values()) {
      if (t.family === game.family && t.game_id === draw.id && t.status === "") {
        t.won_balance = game.win(t.bids, draw.result);
      }
    }
  }

  #drawOf(ticket) {
    return this.clock(ticket.family).find(ticket.game_id, this.now());
  }

  // Settles a drawn, unclaimed ticket of this game once: a win is paid, a
  // ticket that won nothing is claimed with 0, as the answer record says.
  claim(game, ticketId, gameId) {
    const ticket = this.tickets.get(String(ticketId));
    if (!ticket || ticket.family !== game.family) return { error: "Invalid ticket id" };
    if (gameId !== undefined && String(gameId) !== String(ticket.game_id)) return { error: "Invalid ticket id" };
    if (ticket.status !== "") return { error: "Ticket is cancelled" };
    if (!this.#drawOf(ticket).declared) return { error: "Result not declared yet" };
    if (ticket.claim_status === "claimed") return { error: "Ticket already claimed" };
    const user = this.user(ticket.username);
    ticket.claim_status = "claimed";
    ticket.claimed_at = this.now();
    if (ticket.won_balance > 0) this.#move(user, ticket.won_balance, { ticket_id: ticket.ticket_id, game, event: "claim" });
    return { ticket, balance: user.balance };
  }

  claimAll(game, user) {
    const claimed = [];
    for (const t of this.tickets.values()) {
      if (t.username !== user.username || t.family !== game.family) continue;
      if (t.status === "" && t.claim_status === "" && t.won_balance > 0 && this.#drawOf(t).declared) {
        claimed.push(this.claim(game, t.ticket_id).ticket);
      }
    }
    return { claimed, won: claimed.reduce((s, t) => s + t.won_balance, 0), balance: user.balance };
  }

  // Gives the stake back while the ticket's draw still takes bids.
  cancel(game, ticketId, gameId) {
    const ticket = this.tickets.get(String(ticketId));
    if (!ticket || ticket.family !== game.family || String(gameId) !== String(ticket.game_id)) {
      return { error: "Invalid ticket id" };
    }
    if (ticket.status !== "") return { error: "Ticket already cancelled" };
    const draw = this.#drawOf(ticket);
    if (!this.clock(game.family).isOpen(draw, this.now())) return { error: "Cancel time is over" };
    const user = this.user(ticket.username);
    ticket.status = "cancelled";
    this.#move(user, ticket.play_balance, { ticket_id: ticket.ticket_id, game, event: "cancel" });
    return { ticket, balance: user.balance };
  }

  // null while the draw is running or when the operator had no ticket on it.
  winAmount(game, gameId, user) {
    const draw = this.clock(game.family).find(gameId, this.now());
    if (!draw) return undefined;
    const mine = [...this.tickets.values()].filter(
      (t) => t.family === game.family && t.game_id === draw.id && t.username === user.username && t.status === "",
    );
    if (!draw.declared || mine.length === 0) return null;
    return mine.reduce((s, t) => s + t.won_balance, 0);
  }

  historyRows(game, user) {
    return [...this.tickets.values()]
      .filter((t) => t.family === game.family && t.username === user.username)
      .sort((a, b) => b.created - a.created)
      .map((t) => {
        const draw = this.#drawOf(t);
        return {
          game_no: t.ticket_id,
          ticket_date_time: isoText(t.created),
          game_id: t.game_id,
          start_time: isoText(draw.start),
          end_time: isoText(draw.end),
          play_balance: t.play_balance,
          won_balance: t.won_balance,
          claim_status: t.claim_status,
          // Empty only while the ticket can still be cancelled.
          status: t.status || (this.clock(t.family).isOpen(draw, this.now()) ? "" : "closed"),
          result: draw.declared ? JSON.stringify(draw.result) : "",
          bid_placed: t.bids,
        };
      });
  }

  finishedDraws(game) {
    this.clock(game.family).advance(this.now());
    return this.clock(game.family).finished;
  }

  reportRows(user, startDay, endDay, games) {
    const days = new Map();
    const row = (day) => {
      if (!days.has(day)) days.set(day, { day, play_balance: 0, won_balance: 0, commission: 0 });
      return days.get(day);
    };
    for (const t of this.tickets.values()) {
      if (t.username !== user.username || !games.some((g) => g.family === t.family) || t.status !== "") continue;
      const betDay = localDayText(t.created);
      if (betDay >= startDay && betDay <= endDay) row(betDay).play_balance += t.play_balance;
      if (t.claim_status === "claimed" && t.won_balance > 0) {
        const claimDay = localDayText(t.claimed_at);
        if (claimDay >= startDay && claimDay <= endDay) row(claimDay).won_balance += t.won_balance;
      }
    }
    return [...days.values()]
      .sort((a, b) => (a.day < b.day ? -1 : 1))
      .map((r) => ({ ...r, commission: Math.round(r.play_balance * user.comision_percentage) / 100 }));
  }

  logRows(game, user) {
    return this.pointLog
      .filter((e) => e.username === user.username && e.family === game.family)
      .map((e) => e.row)
      .reverse();
  }

  fundTransfer(user, amount, type) {
    const delta = type === "credit" ? amount : -amount;
    this.#move(user, delta, { ticket_id: null, game: null, event: "fund_transfer" });
    return user.balance;
  }

  // Plain data for a state file, so that a stopped server starts again where it was.
  toData() {
    return {
      version: this.version,
      strictUpdate: this.strictUpdate,
      users: [...this.users.values()].map((u) => ({ ...u, grants: [...u.grants] })),
      tickets: [...this.tickets.values()],
      pointLog: this.pointLog,
      clocks: Object.values(this.clocks).map(clockToData),
    };
  }

  loadData(data) {
    this.version = data.version;
    this.strictUpdate = data.strictUpdate;
    this.users = new Map(data.users.map((u) => [u.username, { ...u, grants: new Set(u.grants) }]));
    this.tickets = new Map(data.tickets.map((t) => [t.ticket_id, t]));
    this.pointLog = data.pointLog;
    for (const clock of data.clocks) clockFromData(this.clocks[clock.family], clock);
    return this;
  }
}
