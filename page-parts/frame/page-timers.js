// Every timer of a game page starts here, so a test clock can drive the page.
const pageTimers = {
  after(ms, action) {
    return setTimeout(action, ms);
  },
  every(ms, action) {
    return setInterval(action, ms);
  },
  stop(handle) {
    clearInterval(handle);
  },
};
