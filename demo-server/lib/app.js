// The demo game server: one loopback HTTP server carrying the endpoints, the
// Socket.IO event channel and the control interface for tests.
import http from "node:http";
import { existsSync, readFileSync, renameSync, writeFileSync } from "node:fs";
import { DemoState } from "./state.js";
import { TestRecord } from "./test-record.js";
import { buildEndpointTable } from "./endpoints.js";
import { decodeCall } from "./call-forms.js";
import { attachEventChannel } from "./channel.js";
import { CONTROL_ROUTES } from "./control.js";
import { AnswerDelays } from "./answer-delays.js";
import {
  CallError,
  corsHeaders,
  makeOriginCheck,
  preflightHeaders,
  readBody,
  refusal,
  send,
  sendJson,
} from "./http-io.js";

const CONTROL_PREFIX = "/__control/";
const DOWNLOAD_PAGE =
  "<!doctype html><title>Brevantel download</title><h1>Brevantel counter terminal</h1><p>Version 1.3.6</p>";

function isLoopback(address) {
  return address === "127.0.0.1" || address === "::1" || address === "::ffff:127.0.0.1";
}

export async function createDemoServer({
  port = 3000,
  host = "127.0.0.1",
  socketToken = "demo-token",
  version = "1.3.6",
  extraOrigins = [],
  now = () => Date.now(),
  stateFile = null,
} = {}) {
  const isAllowedOrigin = makeOriginCheck(extraOrigins);
  const endpoints = buildEndpointTable();
  const ctx = {
    settings: { socketToken },
    record: new TestRecord(),
    state: new DemoState({ now, version }),
    channel: null,
    // Faults injected through the control interface: the channel is down
    // until this time (ms since the epoch); what happens to the next bids;
    // answers held back.
    faults: { channelDownUntil: 0, bids: [], delays: new AnswerDelays() },
    reset() {
      this.state = new DemoState({ now, version });
      this.settings.socketToken = socketToken;
      this.record.reset();
      this.faults.channelDownUntil = 0;
      this.faults.bids = [];
      this.faults.delays.clear();
    },
  };

  // A state file carries the books and logs over a stop and start.
  if (stateFile && existsSync(stateFile)) {
    const saved = JSON.parse(readFileSync(stateFile, "utf8"));
    ctx.state.loadData(saved.state);
    ctx.record.loadData(saved.record);
  }
  const saveState = () => {
    if (!stateFile) return;
    writeFileSync(`${stateFile}.tmp`, JSON.stringify({ state: ctx.state.toData(), record: ctx.record.toData() }));
    renameSync(`${stateFile}.tmp`, stateFile);
  };

  async function answerControl(req, res, url) {
    if (!isLoopback(req.socket.remoteAddress)) {
      sendJson(res, 403, {}, { error: "The control interface answers loopback only" });
      return;
    }
    const route = CONTROL_ROUTES[`${req.method} ${url.pathname}`];
    if (!route) {
      sendJson(res, 404, {}, { error: `No control route ${req.method} ${url.pathname}` });
      return;
    }
    const raw = (await readBody(req)).toString("utf8");
    let body = {};
    if (raw.length > 0) {
      try {
        body = JSON.parse(raw);
      } catch {
        sendJson(res, 400, {}, { error: "Control bodies are JSON" });
        return;
      }
    }
    try {
      sendJson(res, 200, {}, route(ctx, body ?? {}, url));
    } catch (e) {
      sendJson(res, e instanceof CallError ? e.status : 500, {}, { error: e.message });
    }
  }

  async function answerScripted(req, res, answer, cors) {
    if (answer.delay_ms) await new Promise((r) => setTimeout(r, answer.delay_ms));
    if (answer.drop) {
      req.socket.destroy();
      return;
    }
    const status = answer.status ?? 200;
    if (answer.envelope !== undefined) sendJson(res, status, cors, answer.envelope);
    else send(res, status, cors, answer.body ?? "", answer.content_type ?? "text/html; charset=utf-8");
  }

  // The answer to a call, made now: [status, headers, body, content type].
  function answerCall(req, url, rawBody, cors) {
    const json = (status, headers, value) => [status, headers, JSON.stringify(value), "application/json; charset=utf-8"];
    if (req.method === "OPTIONS") return [204, preflightHeaders(req, isAllowedOrigin), ""];
    if (req.method === "GET" || req.method === "HEAD") {
      if (url.pathname === "/") return [200, cors, "Brevantel demo game server\n", "text/plain; charset=utf-8"];
      if (url.pathname === "/download") return [200, cors, DOWNLOAD_PAGE, "text/html; charset=utf-8"];
    }
    const endpoint = endpoints.get(url.pathname);
    if (!endpoint) return json(404, cors, refusal("Not found"));
    if (req.method !== "POST") return json(405, { ...cors, Allow: "POST" }, refusal("Method not allowed"));
    try {
      const fields = decodeCall(req, rawBody, endpoint.form, endpoint.keys, endpoint.optionalKeys);
      return json(200, cors, endpoint.handle(ctx.state, endpoint.game, fields));
    } catch (e) {
      if (!(e instanceof CallError)) throw e;
      return json(e.status, cors, refusal(e.message));
    }
  }

  async function onRequest(req, res) {
    const url = new URL(req.url, "http://demo.invalid");
    if (url.pathname.startsWith(CONTROL_PREFIX)) return answerControl(req, res, url);
    const cors = corsHeaders(req, isAllowedOrigin);
    let rawBody;
    try {
      rawBody = await readBody(req);
    } catch (e) {
      sendJson(res, e.status ?? 400, cors, refusal(e.message));
      return;
    }
    ctx.record.logRequest(req, url, rawBody);
    const scripted = ctx.record.takeScripted(req.method, url.pathname);
    if (scripted) return answerScripted(req, res, scripted, cors);
    const answer = answerCall(req, url, rawBody, cors);
    // A preflight is answered at once; the call itself may travel late.
    const delay = req.method === "OPTIONS" ? 0 : ctx.faults.delays.takeForPath(url.pathname);
    if (delay > 0) await new Promise((r) => setTimeout(r, delay));
    send(res, ...answer);
  }

  const server = http.createServer((req, res) => {
    onRequest(req, res).catch((e) => {
      console.error("demo server: request failed:", e);
      if (!res.headersSent) sendJson(res, 500, corsHeaders(req, isAllowedOrigin), refusal("Internal error"));
      else res.destroy();
    });
  });
  ctx.channel = attachEventChannel(server, {
    get state() {
      return ctx.state;
    },
    record: ctx.record,
    settings: ctx.settings,
    faults: ctx.faults,
    isAllowedOrigin,
  });

  // Draws end on their own even while nobody asks.
  const ticker = setInterval(() => {
    for (const clock of Object.values(ctx.state.clocks)) clock.advance(ctx.state.now());
  }, 250);
  ticker.unref();

  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, resolve);
  });
  const actualPort = server.address().port;
  return {
    port: actualPort,
    url: `http://${host}:${actualPort}`,
    context: ctx,
    async close() {
      clearInterval(ticker);
      ctx.channel.io.close();
      const closed = new Promise((resolve) => server.close(() => resolve()));
      // A stalled scripted answer or a kept-alive connection must not hold the stop.
      server.closeAllConnections();
      await closed;
      saveState();
    },
  };
}
