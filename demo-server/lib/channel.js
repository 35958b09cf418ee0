// The Socket.IO event channel: handshake checks, the operator's announce and
// heartbeat, the three bid events, the events pushed by the control interface
// and the faults it injects (an outage of the channel, a lost, refused or late
// bid answer).
import { Server } from "socket.io";
import { GAMES } from "./games.js";
import { readBid } from "./bids.js";

// `deps.state` is read at each use: a reset of the server replaces it.
export function attachEventChannel(httpServer, deps) {
  const { record, settings, isAllowedOrigin, faults } = deps;
  const io = new Server(httpServer, {
    // WebSockets are not bound by CORS: check the pages' origin here as well.
    // While the channel is down every new connection fails the way an
    // unreachable server does, so clients keep retrying on their own.
    allowRequest: (req, callback) => {
      if (Date.now() < faults.channelDownUntil) {
        record.logEvent("refused", null, "Channel down", []);
        callback("Channel down", false);
        return;
      }
      const origin = req.headers.origin;
      callback(null, origin === undefined || isAllowedOrigin(origin));
    },
    cors: {
      origin: (origin, callback) => callback(null, origin === undefined || isAllowedOrigin(origin)),
    },
  });

  io.use((socket, next) => {
    const { auth, query } = socket.handshake;
    let reason = null;
    if (auth?.token !== settings.socketToken) reason = "Invalid token";
    else if (query.group !== "counter") reason = "Invalid group";
    else if (!deps.state.user(query.unique_id)) reason = "Unknown counter";
    if (reason) {
      record.logEvent("refused", socket, reason, [{ auth, query }]);
      next(new Error(reason));
      return;
    }
    next();
  });

  // An answer to a page; a delay held for its event sends it late (logged
  // when it leaves).
  const emit = (socket, event, payload) => {
    const send = () => {
      record.logEvent("out", socket, event, [payload]);
      socket.emit(event, payload);
    };
    const delay = faults.delays.takeForEvent(event);
    if (delay > 0) setTimeout(send, delay);
    else send();
  };

  io.on("connection", (socket) => {
    const username = socket.handshake.query.unique_id;
    socket.join(`counter:${username}`);
    record.logEvent("connect", socket, "connect", [{ query: socket.handshake.query }]);
    socket.onAny((event, ...args) => record.logEvent("in", socket, event, args));
    socket.on("disconnect", (reason) => record.logEvent("disconnect", socket, "disconnect", [reason]));

    for (const game of Object.values(GAMES)) {
      socket.on(game.bidEvent, (bid) => {
        try {
          answerBid(socket, game, bid);
        } catch (e) {
          // One bad record must not end the server for every counter.
          console.error("demo server: bid failed:", e);
          emit(socket, "server_error", { message: "Internal error" });
        }
      });
    }
  });

  function answerBid(socket, game, bid) {
    // Looked up at each bid: a reset replaces the operators' records.
    const user = deps.state.user(socket.handshake.query.unique_id);
    if (!user) {
      emit(socket, "bid_failed", { message: "Unknown counter" });
      return;
    }
    const fault = takeBidFault(game);
    if (fault?.mode === "fail") {
      const refuse = () => emit(socket, "bid_failed", { message: fault.message ?? "Bid refused by the server" });
      if (fault.delay_ms > 0) setTimeout(refuse, fault.delay_ms);
      else refuse();
      return;
    }
    const decoded = readBid(game, bid, user);
    const booked = decoded.error
      ? decoded
      : deps.state.placeBid(game, user, { gameId: decoded.gameId, bids: decoded.stakes, ticketId: decoded.ticketId });
    if (booked.error) {
      emit(socket, "bid_failed", { message: booked.error });
      return;
    }
    const t = booked.ticket;
    const answer = { ticket_id: t.ticket_id, amount: t.play_balance, game_id: t.game_id, balance: user.balance };
    if (game.family !== "andarbahar") answer.bid_data = bid.bid_data;
    if (fault?.mode === "swallow_success") {
      record.logEvent("swallowed", socket, "bidd_success", [answer]);
    } else if (fault?.mode === "delay_success") {
      setTimeout(() => emit(socket, "bidd_success", answer), fault.delay_ms);
    } else {
      emit(socket, "bidd_success", answer);
    }
  }

  // The first fault waiting for a bid of this game (or of any game).
  function takeBidFault(game) {
    const index = faults.bids.findIndex((f) => f.family === undefined || f.family === game.family);
    if (index < 0) return undefined;
    const fault = faults.bids[index];
    fault.times -= 1;
    if (fault.times <= 0) faults.bids.splice(index, 1);
    return fault;
  }

  // Closes every connection's transport, as a network outage would: clients
  // see the transport close and reconnect once the channel is up again.
  const drop = (downSeconds) => {
    faults.channelDownUntil = Date.now() + downSeconds * 1000;
    const sockets = [...io.of("/").sockets.values()];
    for (const socket of sockets) socket.conn.close();
    return sockets.length;
  };

  // Sends an event to every channel of one counter, or to all when no name is given.
  const push = (event, payload, username) => {
    const sockets = username ? io.in(`counter:${username}`) : io;
    record.logEvent("out", null, event, [payload]);
    sockets.emit(event, payload);
  };

  return { io, push, drop };
}
