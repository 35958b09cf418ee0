// Small helpers for answering HTTP requests: cross-origin headers, bodies,
// envelopes.
const MAX_BODY_BYTES = 1 << 20;

// The pages' own origin and the loopback origins that page tests serve from.
export function makeOriginCheck(extraOrigins = []) {
  const allowed = new Set(["app://localhost", ...extraOrigins]);
  return (origin) =>
    typeof origin === "string" &&
    (allowed.has(origin) || /^http:\/\/(127\.0\.0\.1|localhost)(:\d{1,5})?$/.test(origin));
}

export function corsHeaders(req, isAllowedOrigin) {
  const origin = req.headers.origin;
  if (!isAllowedOrigin(origin)) return { Vary: "Origin" };
  return { "Access-Control-Allow-Origin": origin, Vary: "Origin" };
}

export function preflightHeaders(req, isAllowedOrigin) {
  const headers = corsHeaders(req, isAllowedOrigin);
  if (!headers["Access-Control-Allow-Origin"]) return headers;
  return {
    ...headers,
    "Access-Control-Allow-Methods": "GET, POST, OPTIONS",
    "Access-Control-Allow-Headers": "Content-Type",
    "Access-Control-Max-Age": "600",
  };
}

export function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on("data", (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(Object.assign(new Error("Request body too large"), { status: 413 }));
        req.destroy();
        return;
      }
      chunks.push(chunk);
    });
    req.on("end", () => resolve(Buffer.concat(chunks)));
    req.on("error", reject);
  });
}

export function send(res, status, headers, body, contentType) {
  const payload = Buffer.isBuffer(body) ? body : Buffer.from(String(body ?? ""), "utf8");
  res.writeHead(status, {
    ...headers,
    ...(contentType ? { "Content-Type": contentType } : {}),
    "Content-Length": payload.length,
    "Cache-Control": "no-store",
  });
  res.end(payload);
}

export function sendJson(res, status, headers, value) {
  send(res, status, headers, JSON.stringify(value), "application/json; charset=utf-8");
}

export function envelope(status, message, extras = []) {
  return { status, message, extras };
}

export const success = (extras, message = "Success") => envelope("success", message, extras);
export const refusal = (message) => envelope("error", message, []);

// An error that ends a call with its own HTTP status and an error envelope.
export class CallError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}
