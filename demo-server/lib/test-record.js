// What the control interface reads and steers: the log of every request and
// event, and the answers that tests have scripted for coming requests.

// A page sends a heartbeat a second; a server left running all day keeps only
// the newest entries of each log.
const MAX_LOG_ENTRIES = 20000;

function append(log, entry) {
  log.push(entry);
  if (log.length > MAX_LOG_ENTRIES) log.splice(0, log.length - MAX_LOG_ENTRIES);
}

export class TestRecord {
  constructor() {
    this.reset();
  }

  reset() {
    this.requests = [];
    this.events = [];
    this.scripted = [];
    this.seq = 0;
  }

  logRequest(req, url, rawBody) {
    const entry = {
      seq: ++this.seq,
      time: new Date().toISOString(),
      method: req.method,
      path: url.pathname,
      query: url.search,
      content_type: req.headers["content-type"] ?? null,
      origin: req.headers.origin ?? null,
      body: rawBody.toString("utf8"),
    };
    append(this.requests, entry);
    return entry;
  }

  // direction: "in" (sent by a page), "out" (sent by the server), or
  // "connect"/"refused"/"disconnect" for the channel itself.
  logEvent(direction, socket, event, args) {
    append(this.events, {
      seq: ++this.seq,
      time: new Date().toISOString(),
      direction,
      socket_id: socket?.id ?? null,
      unique_id: socket?.handshake?.query?.unique_id ?? null,
      event,
      args,
    });
  }

  // One scripted answer: { path, method?, status?, envelope?, body?,
  // content_type?, delay_ms?, drop?, times? }. A preflight is matched only
  // by an answer scripted for the method OPTIONS.
  script(answer) {
    if (typeof answer?.path !== "string" || !answer.path.startsWith("/")) {
      throw new Error("A scripted answer needs a path starting with /");
    }
    this.scripted.push({ times: 1, ...answer });
  }

  takeScripted(method, path) {
    const index = this.scripted.findIndex(
      (a) => a.path === path && (a.method ? a.method.toUpperCase() === method : method !== "OPTIONS"),
    );
    if (index < 0) return undefined;
    const answer = this.scripted[index];
    answer.times -= 1;
    if (answer.times <= 0) this.scripted.splice(index, 1);
    return answer;
  }

  // The logs survive a restart with a state file; scripted answers do not.
  toData() {
    return { requests: this.requests, events: this.events, seq: this.seq };
  }

  loadData(data) {
    Object.assign(this, { requests: data.requests, events: data.events, seq: data.seq });
  }
}
