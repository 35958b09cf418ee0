// A click anywhere on a close cross's visible picture closes its box, at
// every screen size: at its centre and at four points around the centre,
// within the round button it draws. Nothing in the box (a message area, a
// panel picture) may lie over the cross and take the click instead.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { createPageSession } from "../harness/index.js";
import { openReadyPage, PAGES, SCREENS, screenName, storeServerBuilt } from "./screens.mjs";

let session;
before(async () => {
  if (storeServerBuilt()) session = await createPageSession();
});
after(() => session?.close());

// Points of the cross's picture, as fractions of its size from its centre.
const POINTS = [
  ["centre", 0, 0],
  ["upper left", -0.22, -0.22],
  ["upper right", 0.22, -0.22],
  ["lower left", -0.22, 0.22],
  ["lower right", 0.22, 0.22],
];

const shown = (page, selector) => page.evaluate((s) => getComputedStyle(document.querySelector(s)).display !== "none", selector);

for (const description of PAGES) {
  for (const screen of SCREENS) {
    test(`${description.name} at ${screenName(screen)}: a click on each close cross closes its box`, async (t) => {
      if (!session) return t.skip("the store server is not built");
      const { page, context } = await openReadyPage(session, description, screen);
      const failures = [];
      for (const cross of description.crosses) {
        for (const [where, fx, fy] of POINTS) {
          await cross.open(page);
          if (!(await shown(page, cross.box))) {
            failures.push(`${cross.name}: ${cross.box} did not open`);
            break;
          }
          const r = await page.locator(cross.cross).boundingBox();
          const size = Math.min(r.width, r.height);
          const at = { x: r.x + r.width / 2 + fx * size, y: r.y + r.height / 2 + fy * size };
          const taker = await page.evaluate(({ x, y }) => {
            const hit = document.elementFromPoint(x, y);
            return hit ? `${hit.tagName.toLowerCase()}.${[...hit.classList].join(".")}` : "nothing";
          }, at);
          await page.mouse.click(at.x, at.y);
          if (await shown(page, cross.box)) {
            failures.push(`${cross.name}: still open after a click on the cross's ${where} (${Math.round(at.x)},${Math.round(at.y)}), taken by ${taker}`);
            await cross.close(page);
          }
          await cross.after?.(page);
        }
      }
      await context.close();
      assert.deepEqual(failures, []);
    });
  }
}
