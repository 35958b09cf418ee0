// A game page on its paused clock against a server clock that the test
// moves along with it, with the answers of chosen paths held back for a
// while of page time: the draw timings of a slow network, run in a few
// real seconds.

// Turns of the page's event loop a step may take to handle its answers.
const SETTLE_TURNS = 200000;

// Counts the page's calls still out, those to `heldPaths` apart: their
// answers come when the test releases them, and are counted once read.
async function watchCalls(page, heldPaths) {
  await page.evaluate((heldPaths) => {
    window.__open = 0;
    window.__heldAsked = 0;
    window.__heldDone = 0;
    const isHeld = (url) => heldPaths.some((path) => new URL(url, location.href).pathname.endsWith("/" + path));
    if (window.$) {
      $(document)
        .on("ajaxSend", (_e, _xhr, options) => (isHeld(options.url) ? window.__heldAsked++ : window.__open++))
        .on("ajaxComplete", (_e, _xhr, options) => (isHeld(options.url) ? window.__heldDone++ : window.__open--));
    }
    const realFetch = window.fetch;
    window.fetch = (url, ...rest) => {
      const held = isHeld(String(url));
      if (held) window.__heldAsked++;
      else window.__open++;
      const answer = realFetch(url, ...rest);
      if (!held) return answer.finally(() => window.__open--);
      // Done once its body has been read, as the page reads it.
      return answer.then(
        (response) => (response.clone().text().finally(() => window.__heldDone++), response),
        (error) => {
          window.__heldDone++;
          throw error;
        },
      );
    };
  }, heldPaths);
}

// Waits in the page, turn by turn of its event loop (its timers stand
// still), until no call is out but the held ones, every released answer
// has been read, and every held call asked has reached the test's route.
async function settled(page, network) {
  const released = network.released;
  const done = await page.evaluate(
    async ([released, turns]) => {
      const turn = () =>
        new Promise((resolve) => {
          const channel = new MessageChannel();
          channel.port1.onmessage = resolve;
          channel.port2.postMessage(0);
        });
      for (let i = 0; i < turns; i++) {
        if (window.__open === 0 && window.__heldDone === released) return true;
        await turn();
      }
      return false;
    },
    [released, SETTLE_TURNS],
  );
  if (!done) throw new Error(`calls still out: ${await page.evaluate(() => [window.__open, window.__heldDone])}, released ${released}`);
  const deadline = Date.now() + 5000;
  while ((await page.evaluate(() => window.__heldAsked)) > network.routed) {
    if (Date.now() > deadline) throw new Error(`held calls not routed: ${network.routed} of ${await page.evaluate(() => window.__heldAsked)}`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  await Promise.all(network.fetching);
}

// What becomes of one held answer: a number is its delay in ms of page
// time; an object may add `fail: true` (the connection fails, no answer)
// or `status` and `body` (the server's answer with that status or text in
// place of its own). `ms: Infinity` holds it for the whole run: a stall.
function answerPlan(plan) {
  return typeof plan === "number" ? { ms: plan } : { ms: 0, ...plan };
}

// Answers of `endpoint` reach the page as `plan` says, counted from the page
// time it asked at; the server answers at once, from its clock at the moment
// of asking. `plan` is one plan for every answer, or a function of the call
// ({ index: 0 for the first held call of the path, pageMs, ends: draws ended
// when asked, remain: seconds left then }) giving each answer's plan, so one
// answer can fail, stall, or come after a later call's.
async function holdAnswers(page, network, draws, endpoint, plan) {
  let index = 0;
  await page.route(
    (url) => url.pathname.endsWith("/" + endpoint),
    (route) => {
      if (route.request().method() !== "POST") return route.continue();
      const order = network.routed++;
      const asked = network.pageMs;
      const { remain, ends } = draws.remainAt(asked);
      const { ms, fail, status, body } = answerPlan(typeof plan === "function" ? plan({ index: index++, pageMs: asked, ends, remain }) : plan);
      const fetching = route.fetch().then((response) => {
        const release = fail
          ? () => route.abort("failed")
          : () => route.fulfill({ response, ...(status === undefined ? {} : { status }), ...(body === undefined ? {} : { body }) });
        network.held.push({ due: asked + ms, order, release });
      });
      network.fetching.add(fetching);
      fetching.finally(() => network.fetching.delete(fetching));
    },
  );
}

// The server's draws of `family` follow the page's clock: the first has
// `open` seconds left at page time 0, every later one `nextSeconds`.
function serverDraws(control, family, open, nextSeconds) {
  let shown = open;
  const draws = {
    ends: 0,
    remainAt(ms) {
      let remain = open - ms / 1000;
      let ends = 0;
      while (remain <= 0) {
        remain += nextSeconds;
        ends++;
      }
      return { remain, ends };
    },
    async moveTo(ms) {
      const { remain, ends } = draws.remainAt(ms);
      draws.ends = ends;
      const seconds = Math.ceil(remain);
      if (seconds === shown) return;
      shown = seconds;
      await control("POST", "clock", { family, remain_time: seconds, frozen: true });
    },
  };
  return draws;
}

// Runs the page's clock from page time 0, step by step to each whole second
// and each held answer's due time, until `done(draws, pageMs)`.
// options: { family, open, nextSeconds, hold: { endpoint: ms or plan (see
//   holdAnswers) },
//   lateTick: { at, ms } (one tick that late, when `at` seconds are left in
//   the first draw), afterStep(draws, pageMs) }
export async function runDraws(page, control, { family, open, nextSeconds, hold = {}, lateTick, done, afterStep }) {
  const network = { pageMs: 0, held: [], fetching: new Set(), released: 0, routed: 0 };
  await watchCalls(page, Object.keys(hold));
  const draws = serverDraws(control, family, open, nextSeconds);
  for (const [endpoint, plan] of Object.entries(hold)) await holdAnswers(page, network, draws, endpoint, plan);
  let lateTickDone = !lateTick;
  while (!done(draws, network.pageMs)) {
    await Promise.all(network.fetching);
    const now = network.pageMs;
    if (!lateTickDone && now % 1000 === 0 && draws.remainAt(now).remain === lateTick.at) {
      lateTickDone = true;
      network.pageMs += lateTick.ms;
      await draws.moveTo(network.pageMs);
      await page.clock.fastForward(lateTick.ms);
    } else {
      // The ticks and the timers they start fire at the step's end: the
      // calls they make are asked then.
      network.pageMs = Math.min(Math.floor(now / 1000) * 1000 + 1000, ...network.held.map((answer) => answer.due));
      await draws.moveTo(network.pageMs);
      await page.clock.runFor(network.pageMs - now);
    }
    // Due together, answers come in the order they were asked.
    const due = network.held.filter((a) => a.due <= network.pageMs).sort((a, b) => a.due - b.due || a.order - b.order);
    for (const answer of due) {
      network.held.splice(network.held.indexOf(answer), 1);
      await answer.release();
      network.released++;
    }
    await settled(page, network);
    await afterStep?.(draws, network.pageMs);
  }
  // Chained calls (the claims, one family after the other) are all done
  // when nothing is out twice in a row.
  const deadline = Date.now() + 5000;
  for (let quiet = 0; quiet < 2; ) {
    quiet = (await page.evaluate(() => window.__open)) === 0 ? quiet + 1 : 0;
    if (Date.now() > deadline) throw new Error("the page's calls did not finish");
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The page's calls of one path that the demo server logged (preflights left
// out), with the game id each names.
export async function gamesAsked(control, path) {
  const { requests } = await control("GET", "requests");
  return requests
    .filter((r) => r.path === path && r.method === "POST")
    .map((r) => {
      const body = r.content_type?.startsWith("application/json") ? JSON.parse(r.body || "{}") : Object.fromEntries(new URLSearchParams(r.body));
      return Number(body.game_id);
    });
}
