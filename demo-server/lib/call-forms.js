// Decodes a call's body in the form its endpoint is called with: a
// urlencoded form, a JSON object, or nothing at all.
import { CallError } from "./http-io.js";

function mediaType(req) {
  return String(req.headers["content-type"] ?? "")
    .split(";")[0]
    .trim()
    .toLowerCase();
}

export function decodeCall(req, rawBody, form, keys, optionalKeys = []) {
  const text = rawBody.toString("utf8");
  let fields;
  if (form === "bare") {
    fields = {};
  } else if (form === "form") {
    if (text.length === 0) fields = {};
    else if (mediaType(req) !== "application/x-www-form-urlencoded") {
      throw new CallError(415, "Expected a form body");
    } else fields = Object.fromEntries(new URLSearchParams(text));
  } else {
    if (mediaType(req) !== "application/json") throw new CallError(415, "Expected a JSON body");
    try {
      fields = JSON.parse(text);
    } catch {
      throw new CallError(400, "Body is not valid JSON");
    }
    if (fields === null || typeof fields !== "object" || Array.isArray(fields)) {
      throw new CallError(400, "Body must be a JSON object");
    }
  }
  for (const key of [...keys, ...optionalKeys]) {
    if (!Object.hasOwn(fields, key)) {
      if (keys.includes(key)) throw new CallError(400, `Missing field: ${key}`);
      continue;
    }
    // Every key the pages send is a text or a number (null when the page holds none).
    const value = fields[key];
    if (value !== null && typeof value !== "string" && typeof value !== "number") {
      throw new CallError(400, `Invalid field: ${key}`);
    }
  }
  return fields;
}
