// What a game page knows of the server's running draw, kept from game
// answers that may come late, fail, or arrive out of order.
//
// Only the answer to a newer request than the last one taken may move the
// page's draw, and never back to an earlier draw: a stalled answer that comes
// after a retry's would otherwise set the page back a draw and run that
// draw's moments again. After a draw's end the page asks again every
// DRAW_SYNC_RETRY_MS until an answer names a later draw, so a single failed
// or stalled answer cannot leave the page running the next draw under the
// ended draw's id.
const DRAW_SYNC_RETRY_MS = 3000;

// Whether draw a comes after draw b. A draw keeps its id, so one id is one
// draw whatever end each answer gives it. Whole-number ids count up from
// draw to draw, and decide: an end moved while its draw runs (a held clock
// reports its end as now plus the seconds left) can put an earlier draw's
// end after a later one's. Other draws are ordered by their end; where an
// end is missing or unreadable a different id counts as later (the server
// names only the running draw).
function drawComesAfter(a, b) {
  if (!a) return false;
  if (!b) return true;
  const idA = String(a.id);
  const idB = String(b.id);
  if (idA === idB) return false;
  if (/^\d+$/.test(idA) && /^\d+$/.test(idB)) return BigInt(idA) > BigInt(idB);
  const endA = Date.parse(a.end_time);
  const endB = Date.parse(b.end_time);
  if (!Number.isNaN(endA) && !Number.isNaN(endB) && endA !== endB) return endA > endB;
  return true;
}

// ask(): sends one game request (the page's own call) and hands its answer
// to take(); it is called again by the retry after a draw's end.
function createDrawSync(ask) {
  let asked = 0;
  let taken = 0;
  let retry;
  let endedDraw;
  return {
    // The draw the page runs, as last taken; undefined before the first.
    draw: undefined,

    // Numbers a request as it goes out; give the number to take().
    nextRequest() {
      return ++asked;
    },

    // Whether the answer to request `request` naming `draw` moves the page:
    // it answers a newer request than the last one taken and names no
    // earlier draw. When it does, it becomes the page's draw.
    take(request, draw) {
      if (request <= taken) return false;
      if (this.draw && drawComesAfter(this.draw, draw)) return false;
      taken = request;
      this.draw = draw;
      if (this.awaitingNext() === false && retry !== undefined) {
        pageTimers.stop(retry);
        retry = undefined;
      }
      return true;
    },

    // The page's draw has ended: until an answer names a later draw, ask
    // again every DRAW_SYNC_RETRY_MS. Asking once more for the same ended
    // draw keeps the one retry running.
    drawEnded(draw) {
      if (endedDraw && !drawComesAfter(draw, endedDraw)) return;
      endedDraw = draw;
      if (retry === undefined && this.awaitingNext()) {
        retry = pageTimers.every(DRAW_SYNC_RETRY_MS, () => {
          if (this.awaitingNext()) ask();
          else {
            pageTimers.stop(retry);
            retry = undefined;
          }
        });
      }
    },

    // Whether the page waits for the draw after one that has ended: no bet
    // may go out and no draw moment may fire meanwhile.
    awaitingNext() {
      return endedDraw !== undefined && !drawComesAfter(this.draw, endedDraw);
    },
  };
}

// A step that runs once for each draw (a draw's end, the board's reopening):
// the returned function says whether `draw` comes after every draw it was
// given before, and notes it. Told the same or an earlier draw again, as a
// late answer or a second path to the same moment does, it says false.
function oncePerDraw() {
  let given = false;
  let last;
  return (draw) => {
    if (given && !drawComesAfter(draw, last)) return false;
    given = true;
    last = draw;
    return true;
  };
}
