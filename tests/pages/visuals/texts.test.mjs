// Every text of the table, on each page at each of the counter's screen
// sizes: its colour against the pixels under it gives a contrast of at least
// 4.5:1, it is neither cut nor covered, and it stays inside its box and the
// window. Rows whose colour and background are both given by the page's
// design (fixedByPart) are measured and reported, and checked for fit only.
// Leaves a screenshot of each page state per size for the contact sheet, and
// the figures of every row, in test-artifacts/page-visuals/. Pictures listed
// under `pictures` must stay inside their box.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { createPageSession } from "../harness/index.js";
import { measureText, openDecoder, REQUIRED_CONTRAST } from "./measure.mjs";
import { ARTIFACTS, openReadyPage, PAGES, SCREENS, screenName, storeServerBuilt } from "./screens.mjs";

// Runs in the page: how a picture (its drawn box, transforms included)
// stands out of its box, or null.
function pictureOutsideBox({ selector, box }) {
  const el = document.querySelector(selector);
  const outer = el?.closest(box) ?? document.querySelector(box);
  if (!el || !outer) return `missing ${el ? box : selector}`;
  const r = el.getBoundingClientRect();
  const o = outer.getBoundingClientRect();
  const out = [["left", o.left - r.left], ["top", o.top - r.top], ["right", r.right - o.right], ["bottom", r.bottom - o.bottom]].filter(([, d]) => d > 1);
  return out.length ? "stands out of " + box + " by " + out.map(([side, d]) => `${Math.round(d)} px at the ${side}`).join(", ") : null;
}

let session;
before(async () => {
  if (storeServerBuilt()) session = await createPageSession();
});
after(() => session?.close());

for (const description of PAGES) {
  for (const screen of SCREENS) {
    test(`${description.name} at ${screenName(screen)}: every text readable and unclipped`, async (t) => {
      if (!session) return t.skip("the store server is not built");
      const { page, context } = await openReadyPage(session, description, screen);
      const decoder = await openDecoder(page);
      const failures = [];
      const figures = [];
      // VISUAL_ROWS=regex measures only the rows whose name matches (while redrawing).
      const only = process.env.VISUAL_ROWS ? new RegExp(process.env.VISUAL_ROWS) : null;
      for (const row of description.texts.filter((r) => !only || only.test(r.name))) {
        await row.show?.(page);
        let { contrast, faults } = await measureText(page, decoder, row);
        // On a busy machine a screenshot can still hold the frame painted
        // before the text was hidden (text against itself, about 1:1): a
        // figure below the limit is measured once more, and a text that
        // really is hard to read fails both times.
        if (contrast && contrast.low < REQUIRED_CONTRAST && !row.fixedByPart) ({ contrast, faults } = await measureText(page, decoder, row));
        await row.hide?.(page);
        const low = contrast ? Number(contrast.low.toFixed(2)) : null;
        figures.push({ name: row.name, selector: row.selector, contrast: low, median: contrast ? Number(contrast.median.toFixed(2)) : null, faults, fixedByPart: row.fixedByPart });
        if (low !== null && low < REQUIRED_CONTRAST && !row.fixedByPart) faults.push(`contrast ${low}:1 (90 % of the pixels under it reach at least that)`);
        if (faults.length) failures.push(`${row.name} (${row.selector}): ${faults.join("; ")}`);
      }
      await decoder.close();
      // Pictures that must stay inside their box (a grown chip in its tray).
      for (const row of description.pictures ?? []) {
        await row.show?.(page);
        const outside = await page.evaluate(pictureOutsideBox, row);
        await row.hide?.(page);
        if (outside) failures.push(`${row.name} (${row.selector}): ${outside}`);
      }

      mkdirSync(ARTIFACTS, { recursive: true });
      const base = `${description.name}-${screenName(screen)}`;
      writeFileSync(join(ARTIFACTS, `${base}.json`), JSON.stringify(figures, null, 1) + "\n");
      for (const sheet of description.sheets) {
        await sheet.show(page);
        await page.screenshot({ path: join(ARTIFACTS, `${base}-${sheet.name}.png`), animations: "disabled", caret: "hide" });
        await sheet.hide?.(page);
      }
      await context.close();
      assert.deepEqual(failures, [], `texts that fail at ${screenName(screen)}`);
    });
  }
}
