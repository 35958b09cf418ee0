// A fake page clock that stands still at a known time until the test moves
// it with clock.runFor. It is set up on the browser context before any page
// of that context exists: with a page already open, install() starts the
// clock running in that page in real time, and a later pauseAt() at a time
// taken in Node can land in the page's past under load ("Cannot
// fast-forward to the past"). With no page open, both calls are only
// recorded and every page replays them when it loads, so it starts paused
// exactly at `time`.
export async function installPausedClock(context, time = Date.now()) {
  if (context.pages().length > 0) {
    throw new Error("install the paused clock before the context opens a page");
  }
  await context.clock.install({ time });
  await context.clock.pauseAt(time);
  return time;
}
