// Small steps the page descriptions share to bring a page into a state.

export const pageEval = (page, fn, arg) => page.evaluate(fn, arg);

// Polls a condition in the page from here: server answers arrive in real
// time while the page's own clock may stand still.
export async function waitFor(page, predicate, arg, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (!(await page.evaluate(predicate, arg))) {
    if (Date.now() > end) throw new Error(`condition not met within ${timeoutMs} ms: ${predicate}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A toast that stays while it is measured.
export async function showToast(page, text) {
  await page.evaluate((text) => messageShow(text, 600000), text);
}

// Opens an overlay by its button, as the operator does, and waits until it
// shows with every picture in it decoded.
export async function openOverlay(page, button, overlay) {
  await page.click(button);
  await waitFor(
    page,
    (overlay) => {
      const el = document.querySelector(overlay);
      return el && getComputedStyle(el).display !== "none" && [...el.querySelectorAll("img")].every((img) => img.complete && img.naturalWidth > 0);
    },
    overlay,
  );
}
