// Page-side helpers for the Andar Bahar tests: seeding the board through its
// elements (where the board keeps its state) and reading it back.
import { eventually, holdAndarDraw, openAndarPage, usePageEnvironment } from "./andar-fixture.mjs";

// Records every toast and sound the page starts, after the page has loaded.
export async function spyOnPage(page) {
  await page.evaluate(() => {
    window.__toasts = [];
    window.__sounds = [];
    const showToast = window.messageShow;
    window.messageShow = (message, duration) => {
      window.__toasts.push([String(message), duration ?? null]);
      showToast(message, duration);
    };
    window.playPageSound = (soundPath) => window.__sounds.push(soundPath);
  });
}

export async function waitForStart(page) {
  await eventually(page, () => $("#user_balance").text() !== "0" || localBalanceApi !== 0);
  await spyOnPage(page);
}

// seed: { balance, play, chip, jodi: {i: stake}, andar: {k: stake}, bahar: {k: stake}, previousBet }
export async function seedBoard(page, seed) {
  await page.evaluate((seed) => {
    clearAll();
    if (seed.chip !== undefined) $(`.coin[data-value="${seed.chip}"]`).trigger("click");
    const show = (element, stake) => {
      element.textContent = stake;
      element.classList.toggle("shown", stake > 0);
    };
    for (const [i, stake] of Object.entries(seed.jodi ?? {})) show(document.getElementsByClassName("betBox")[i], stake);
    for (const [k, stake] of Object.entries(seed.andar ?? {})) show(document.getElementsByClassName("andar-bet-box")[k], stake);
    for (const [k, stake] of Object.entries(seed.bahar ?? {})) show(document.getElementsByClassName("bahar-bet-box")[k], stake);
    if (seed.previousBet) previousBet = seed.previousBet;
    $("#user_balance").text(seed.balance ?? 10000);
    $("#playBox").text(seed.play ?? 0);
    window.__toasts = [];
    window.__sounds = [];
  }, seed);
}

// Seeds the board and presses PRINT, which places it as one bid.
export async function stakeAndPrint(page, seed) {
  await seedBoard(page, seed);
  await page.click("#printButton");
}

export async function boardState(page) {
  return page.evaluate(() => {
    const stakes = (cls) => Array.from(document.getElementsByClassName(cls), (e) => e.textContent);
    const shown = (cls) => Array.from(document.getElementsByClassName(cls), (e) => e.classList.contains("shown"));
    const floats = (cls) =>
      Array.from(document.getElementsByClassName(cls), (e) => [e.querySelector(".top-text").textContent, e.querySelector(".bottom-text").textContent]);
    return {
      balance: $("#user_balance").text(),
      play: $("#playBox").text(),
      jodi: stakes("betBox"),
      jodiShown: shown("betBox"),
      jodiFloat: floats("floating-box"),
      andar: stakes("andar-bet-box"),
      andarShown: shown("andar-bet-box"),
      andarFloat: floats("floating-andar"),
      bahar: stakes("bahar-bet-box"),
      toasts: window.__toasts,
      sounds: window.__sounds,
    };
  });
}

// Left or right clicks on board elements by id, e.g. "jodi-5" or "!jodi-5".
export async function clickAll(page, targets) {
  for (const target of targets) {
    const right = target.startsWith("!");
    const selector = "#" + (right ? target.slice(1) : target);
    if (right) await page.click(selector, { button: "right" });
    else if (target === "DOUBLE" || target === "REPEAT" || target === "CLEAR") {
      await page.evaluate((name) => ({ DOUBLE: doubleBet, REPEAT: repeat, CLEAR: clearAllButton })[name](), target);
    } else await page.click(selector);
  }
}

// One environment for a test file (usePageEnvironment), the draw held at
// `remainTime` before each test; `suite.open` opens the page on the fake clock
// and waits for its draw and balance.
export function useAndarSuite({ remainTime = 100 } = {}) {
  const env = usePageEnvironment({ prepare: holdAndarDraw(remainTime) });
  return {
    env,
    async open(options) {
      const page = await openAndarPage(env.browser, env, { fakeClock: true, ...options });
      await waitForStart(page);
      await page.waitForFunction(() => timeLeft !== undefined && localBalanceApi !== 0, null, { polling: 50 });
      return page;
    },
  };
}
