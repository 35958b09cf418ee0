// Every text of the table, on each page at each of the counter's screen
// sizes: its colour against the pixels under it gives a contrast of at least
// 4.5:1, it is neither cut nor covered, and it stays inside its box and the
// window. Rows whose colour and background are both given by the page's
// design (fixedByPart) are measured and reported, and checked for fit only.
// Leaves a screenshot of each page state per size for the contact sheet, and
// the figures of every row, in test-artifacts/page-visuals/.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { createPageSession } from "../harness/index.js";
import { measureText, REQUIRED_CONTRAST } from "./measure.mjs";
import { ARTIFACTS, openReadyPage, PAGES, SCREENS, screenName, storeServerBuilt } from "./screens.mjs";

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
      const decoder = await context.newPage();
      const failures = [];
      const figures = [];
      // VISUAL_ROWS=regex measures only the rows whose name matches (while redrawing).
      const only = process.env.VISUAL_ROWS ? new RegExp(process.env.VISUAL_ROWS) : null;
      for (const row of description.texts.filter((r) => !only || only.test(r.name))) {
        await row.show?.(page);
        const { contrast, faults } = await measureText(page, decoder, row);
        await row.hide?.(page);
        const low = contrast ? Number(contrast.low.toFixed(2)) : null;
        figures.push({ name: row.name, selector: row.selector, contrast: low, median: contrast ? Number(contrast.median.toFixed(2)) : null, faults, fixedByPart: row.fixedByPart });
        if (low !== null && low < REQUIRED_CONTRAST && !row.fixedByPart) faults.push(`contrast ${low}:1 (90 % of the pixels under it reach at least that)`);
        if (faults.length) failures.push(`${row.name} (${row.selector}): ${faults.join("; ")}`);
      }
      await decoder.close();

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
