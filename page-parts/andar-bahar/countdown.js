// The current draw and the once-a-second step that fires its events.

var gameDetails = {};
var timeLeft;
// While no draw is known the page asks again this often, from its start.
const NO_DRAW_RETRY_MS = 5000;

// Which game answer may move the page's draw, and the asking again after a
// draw's end until an answer names the next draw.
const drawSync = createDrawSync(() => fetchGameDetails());

// signal: gives the request up (the no-draw retry's own requests).
async function fetchGameDetails(signal) {
  const request = drawSync.nextRequest();
  try {
    const response = await bareCall("andarbahar", "get_current_game", signal);
    if (!response.ok) {
      showNoInternet();
      return;
    }
    const envelope = await response.json();
    const draw = firstRecord(envelope);
    if (!draw) {
      messageShow("Game Close", 1000);
      return;
    }
    const remaining = parseInt(draw.remain_time, 10);
    if (Number.isNaN(remaining)) throw new Error("draw without remain_time");
    // An answer to an older request, or one naming an earlier draw, would set
    // the page back and run that draw's moments again.
    if (!drawSync.take(request, draw)) {
      console.warn("Game answer left unused: an answer to a later request, or a later draw, came first", draw.id);
      return;
    }
    gameDetails = draw;
    timeLeft = remaining;
    pendingBids.dropEndedDraws(draw.id);
    $(".draw_time_show").text(formateTime(draw.end_time));
    $(".ticket-no").text(draw.id);
  } catch (error) {
    if (error?.name === "AbortError") console.warn("Current game request given up unanswered");
    else console.error("Error fetching current game:", error);
  }
}

// Asks for the draw at page start and then every NO_DRAW_RETRY_MS until one
// is known. One request is out at a time: one still unanswered at the next
// turn is given up (the server calls have no time-out of their own). The
// once-a-second step starts when the first request completes, whatever its
// outcome.
function startDrawClock() {
  let waiting;
  let stepping = false;
  const ask = () => {
    waiting?.abort();
    waiting = new AbortController();
    fetchGameDetails(waiting.signal).then(() => {
      if (stepping) return;
      stepping = true;
      lastStepAt = performance.now();
      pageTimers.every(1000, updateTimer);
    });
  };
  ask();
  const retry = pageTimers.every(NO_DRAW_RETRY_MS, () => {
    if (timeLeft === undefined) ask();
    else pageTimers.stop(retry);
  });
}

// hh:mm AM in local time.
function formateTime(date_time) {
  return new Date(date_time).toLocaleTimeString("en-US", { hour: "2-digit", minute: "2-digit", hour12: true });
}

// DD-MM-YYYY, hh:mm:ss pm
function currentTime() {
  const now = new Date().toLocaleString("en-GB", {
    day: "2-digit",
    month: "2-digit",
    year: "numeric",
    hour: "2-digit",
    minute: "2-digit",
    second: "2-digit",
    hour12: true,
  });
  $("#current-time").text(now.replace(/\//g, "-"));
}

// MM:SS; while the page waits for the next draw it shows 00:00.
function showSeconds(second) {
  const seconds = Math.max(0, readWholeNumber(second));
  const pad = (n) => String(n).padStart(2, "0");
  $("#seconds-left").text(pad(Math.floor(seconds / 60)) + ":" + pad(seconds % 60));
}

// The count steps once for every second the clock has moved since the last
// tick, not once a tick: ticks come late on a busy machine, and a count made
// of ticks fell seconds behind the server's, so an autoBet board went out
// after the server had closed the draw. A late tick takes every second it
// owes in turn, so no second's event is skipped.
let lastStepAt = performance.now();
let owedSeconds = 0;

function updateTimer() {
  const now = performance.now();
  owedSeconds += (now - lastStepAt) / 1000;
  lastStepAt = now;
  const steps = Math.round(owedSeconds);
  owedSeconds -= steps;
  currentTime();
  // A late tick at the draw's end takes no more seconds: the next draw's
  // count comes from the server.
  for (let i = 0; i < steps && timeLeft !== undefined; i++) {
    stepSecond();
    if (timeLeft < 0) break;
  }
}

// Each second's event fires once per draw. From the step at 0 until an
// answer names the next draw the page fires nothing and only shows the count
// (a server behind the page gives the ended draw a few seconds more), while
// the draw sync asks again: a failed or stalled game answer at the draw's end
// must not leave the next draw running under the ended draw's id, and the
// ended draw is not closed, spun or checked a second time.
function stepSecond() {
  if (!drawSync.awaitingNext()) {
    if (timeLeft <= 0) drawSync.drawEnded(gameDetails);
    fireSecond(timeLeft);
  }
  showSeconds(timeLeft);
  timeLeft -= 1;
}

function fireSecond(second) {
  if (second === 145) {
    winAmountFetch();
    autoClaim();
  } else if (second === 140 || second === 100) {
    get_last_50_results();
  } else if (second === 6) {
    if (localStorage.getItem("autoBet") === "true") placeBet();
  } else if (second === 5) {
    if (sound) playPageSound("./sounds/noMoreBet.mp3");
    messageShow("Draw Closed", 1000);
  } else if (second === 15) {
    messageShow("Last Chance", 1000);
  } else if (second === 1) {
    clearAll();
    fetchGameResult();
  } else if (second <= 0) {
    fetchGameDetails();
    sync_balance();
    $("#winBox").empty();
    disableAllClicks(5000);
  }
}

// Takes away the click actions declared in the markup for a while; actions
// bound by script and right clicks stay live.
function disableAllClicks(duration) {
  const suspended = [];
  document.querySelectorAll("[onclick]").forEach((element) => {
    suspended.push([element, element.getAttribute("onclick")]);
    element.removeAttribute("onclick");
  });
  pageTimers.after(duration, () => {
    for (const [element, action] of suspended) element.setAttribute("onclick", action);
  });
}
