// What the pages lay over our pictures and into their boxes fits, on each
// page at each of the counter's screen sizes:
// - numbers and labels painted in our pictures (chips, multipliers, the
//   loader's title) are at least as tall as the figures of the smallest text
//   the page's design sets, and their fill reads at 4.5:1 against the picture
//   drawn without them;
// - page texts laid over a picture (the loader's bar and line) keep clear of
//   the labels painted in it;
// - a frame's parts (the board's pictures, stakes and "Play" labels) lie
//   inside the frame picture's opening, and each label inside its picture;
// - nothing lies over a box's heading row;
// - a text that must not break inside a word (a date of the report's range)
//   keeps each such word on one line.
// Every frame part and label selector must find something shown, and a
// missing marks file fails each check with the command that makes it.
// Label boxes, fills and openings come from the art generator
// (art/gen/labels.py), scaled to the size the page shows each picture at.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { createPageSession } from "../harness/index.js";
import { openDecoder, REQUIRED_CONTRAST } from "./measure.mjs";
import { figureHeightOf, installPictureGeometry, labelContrasts, PAINTED_MARKS_COMMAND, PAINTED_MARKS_FILE, paintedLabelsOn, paintedMarks } from "./painted.mjs";
import { openReadyPage, PAGES, SCREENS, screenName, storeServerBuilt } from "./screens.mjs";

const px = (v) => Math.round(v * 10) / 10;
const rectText = (r) => `[${Math.round(r.left)},${Math.round(r.top)} - ${Math.round(r.right)},${Math.round(r.bottom)}]`;

// Runs in the page: the screen box of a text (its glyphs) or of an element.
function inkRectOf(selector) {
  const el = document.querySelector(selector);
  if (!el) return null;
  const range = document.createRange();
  range.selectNodeContents(el);
  const rects = [...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0);
  const r = rects.length ? { left: Math.min(...rects.map((x) => x.left)), top: Math.min(...rects.map((x) => x.top)), right: Math.max(...rects.map((x) => x.right)), bottom: Math.max(...rects.map((x) => x.bottom)) } : el.getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
}

const overlapping = (a, b) => a.left < b.right - 0.5 && a.right > b.left + 0.5 && a.top < b.bottom - 0.5 && a.bottom > b.top + 0.5;
const inside = (a, outer) => a.left >= outer.left - 0.5 && a.top >= outer.top - 0.5 && a.right <= outer.right + 0.5 && a.bottom <= outer.bottom + 0.5;

// Runs in the page: the frame's opening on screen and every shown part, with
// the picture each label must lie in.
function frameLayout({ frame, parts, labels, labelPicture, marks }) {
  const el = document.querySelector(frame);
  const path = window.__picturePath(el);
  const opening = marks[path]?.opening;
  if (!opening) return { error: `${frame} shows ${path}, which declares no opening` };
  const name = (e) => e.closest("[data-key], [data-col], [data-row]")?.getAttribute("data-key") ?? e.className;
  const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
  const shown = (sel) => [...document.querySelectorAll(sel)].filter((e) => window.__shown(e));
  // Each selector of the lists (split at commas outside brackets) must find a shown element.
  const selectors = `${parts},${labels}`.split(/,(?![^(]*\))/).map((sel) => sel.trim());
  return {
    unshown: [...new Set(selectors)].filter((sel) => shown(sel).length === 0),
    opening: window.__pictureBox(el, marks[path].size, opening),
    parts: shown(parts).map((e) => ({ name: `${name(e)} ${e.tagName.toLowerCase()}.${[...e.classList].join(".")}`, rect: box(e) })),
    labels: shown(labels).map((e) => {
      const picture = e.parentElement.querySelector(labelPicture);
      return { name: `${name(e)} ${e.className}`, rect: box(e), picture: picture ? box(picture) : null };
    }),
  };
}

// Runs in the page: what takes points spread over each heading cell.
function coveredHeadings(cells) {
  const label = (e) => `${e.tagName.toLowerCase()}${e.id ? "#" + e.id : ""}${[...e.classList].map((c) => "." + c).join("")}`;
  const found = [];
  for (const cell of document.querySelectorAll(cells)) {
    if (!window.__shown(cell)) continue;
    const r = cell.getBoundingClientRect();
    for (const fx of [0.1, 0.3, 0.5, 0.7, 0.9]) {
      for (const fy of [0.25, 0.5, 0.75]) {
        const hit = document.elementFromPoint(r.left + r.width * fx, r.top + r.height * fy);
        if (hit && !cell.contains(hit)) {
          found.push(`"${cell.textContent.trim()}" under ${label(hit)}`);
          break;
        }
      }
    }
  }
  return [...new Set(found)];
}

// Runs in the page: each match of `pattern` in the text of `selector` that
// the lines break.
function brokenWords({ selector, pattern }) {
  const el = document.querySelector(selector);
  if (!el) return [`no element matches ${selector}`];
  const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
  const nodes = [];
  let text = "";
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    nodes.push({ node: n, start: text.length });
    text += n.data;
  }
  const at = (offset) => {
    const hit = nodes.findLast((x) => x.start <= offset) ?? nodes[0];
    return [hit.node, Math.min(offset - hit.start, hit.node.data.length)];
  };
  const broken = [];
  for (const m of text.matchAll(new RegExp(pattern, "g"))) {
    const range = document.createRange();
    range.setStart(...at(m.index));
    range.setEnd(...at(m.index + m[0].length));
    const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.bottom)));
    if (lines.size > 1) broken.push(`"${m[0]}" over ${lines.size} lines`);
  }
  return broken;
}

let session;
let marks;
before(async () => {
  marks = paintedMarks();
  if (storeServerBuilt() && marks) session = await createPageSession();
});
after(() => session?.close());

for (const description of PAGES) {
  for (const screen of SCREENS) {
    test(`${description.name} at ${screenName(screen)}: painted labels legible, frames and headings clear`, async (t) => {
      if (!storeServerBuilt()) return t.skip("the store server is not built");
      // Without the marks nothing here could be measured: a run that skipped
      // would pass with no fit checked.
      assert.ok(marks, `${PAINTED_MARKS_FILE} is missing: ${PAINTED_MARKS_COMMAND} makes it`);
      const { page, context } = await openReadyPage(session, description, screen);
      await installPictureGeometry(page);
      const decoder = await openDecoder(page);
      const failures = [];
      const minimum = await page.evaluate(figureHeightOf, description.smallestText);

      for (const row of description.paintedPictures) {
        await row.show?.(page);
        const found = await page.evaluate(paintedLabelsOn, { selector: row.selector, marks });
        if (found.length === 0) failures.push(`${row.name}: no shown picture of ${row.selector} paints a label`);
        for (const picture of found) {
          for (const label of picture.labels) {
            const height = label.rect.bottom - label.rect.top;
            if (label.fill && height < minimum) failures.push(`${row.name}: "${label.text}" of ${picture.path} is ${px(height)} px high, the smallest page figures ${px(minimum)} px`);
          }
        }
        for (const { path, text, low } of await labelContrasts(page, decoder, row.selector, found, marks)) {
          if (low < REQUIRED_CONTRAST) failures.push(`${row.name}: "${text}" of ${path} has contrast ${low.toFixed(2)}:1`);
        }
        for (const clear of row.clearOfLabels ?? []) {
          const text = await page.evaluate(inkRectOf, clear.selector);
          for (const label of found.flatMap((p) => p.labels)) {
            if (text && overlapping(text, label.rect)) failures.push(`${clear.name} ${rectText(text)} lies over "${label.text}" ${rectText(label.rect)} painted in ${row.name}`);
          }
        }
        await row.hide?.(page);
      }

      for (const row of description.frames ?? []) {
        await row.show?.(page);
        const { frame, parts, labels, labelPicture } = row;
        const layout = await page.evaluate(frameLayout, { frame, parts, labels, labelPicture, marks });
        if (layout.error) failures.push(`${row.name}: ${layout.error}`);
        // A frame drawn without its parts would pass with nothing held.
        for (const selector of layout.unshown ?? []) failures.push(`${row.name}: nothing of ${selector} is shown`);
        for (const part of layout.parts ?? []) {
          if (!inside(part.rect, layout.opening)) failures.push(`${row.name}: ${part.name} ${rectText(part.rect)} reaches out of the frame's opening ${rectText(layout.opening)}`);
        }
        for (const label of layout.labels ?? []) {
          if (!label.picture || !inside(label.rect, label.picture)) failures.push(`${row.name}: ${label.name} ${rectText(label.rect)} outside its picture ${label.picture ? rectText(label.picture) : "(none)"}`);
        }
        await row.hide?.(page);
      }

      for (const row of description.headings ?? []) {
        await row.show?.(page);
        failures.push(...(await page.evaluate(coveredHeadings, row.cells)).map((c) => `${row.name}: ${c}`));
        await row.hide?.(page);
      }

      for (const row of description.unbroken ?? []) {
        await row.show?.(page);
        failures.push(...(await page.evaluate(brokenWords, { selector: row.selector, pattern: row.pattern })).map((b) => `${row.name}: ${b}`));
        await row.hide?.(page);
      }

      await context.close();
      assert.ok(minimum > 4, `the smallest text ${description.smallestText} measured ${minimum} px`);
      assert.deepEqual(failures, []);
    });
  }
}
