// Answers held back as a slow network would hold them: the server answers as
// usual, the answer just arrives late. An HTTP answer is made when its
// request arrives and sent `delay_ms` later; an event is sent `delay_ms`
// after the server would have sent it.
import { CallError } from "./http-io.js";

function must(condition, message) {
  if (!condition) throw new CallError(400, message);
}

export class AnswerDelays {
  constructor() {
    this.pending = [];
  }

  // Each of `bodies`: { path } or { event }, with delay_ms and times (1 when
  // not given). None is kept when one is bad.
  add(bodies) {
    const delays = bodies.map((body) => this.#read(body ?? {}));
    this.pending.push(...delays);
    return this.pending.length;
  }

  #read(body) {
    const { path, event } = body;
    must((path === undefined) !== (event === undefined), "give either path or event");
    must(path === undefined || (typeof path === "string" && path.startsWith("/")), "path must start with /");
    must(event === undefined || (typeof event === "string" && event.length > 0), "event must be a name");
    const delay = body.delay_ms;
    must(Number.isFinite(delay) && delay >= 0, "delay_ms must be >= 0");
    const times = body.times ?? 1;
    must(Number.isSafeInteger(times) && times > 0, "times must be a whole number > 0");
    return path !== undefined ? { path, delay_ms: delay, times } : { event, delay_ms: delay, times };
  }

  // The delay of the next answer on this path (or of this event), used up
  // once; 0 when none is waiting.
  takeForPath(path) {
    return this.#take((d) => d.path === path);
  }

  takeForEvent(event) {
    return this.#take((d) => d.event === event);
  }

  #take(matches) {
    const index = this.pending.findIndex(matches);
    if (index < 0) return 0;
    const delay = this.pending[index];
    delay.times -= 1;
    if (delay.times <= 0) this.pending.splice(index, 1);
    return delay.delay_ms;
  }

  clear() {
    this.pending = [];
  }
}
