// What our pictures paint, held against the page that shows them. The art
// generator (art/gen/labels.py) leaves, per store path, the ink box and fill
// of every label painted in a picture (figures without their outline), the
// picture without its labels, and a frame's opening, all in the picture's own
// pixels; these functions scale them to where the page draws the picture.
import { existsSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { contrastRatio, LOW_CONTRAST_SHARE, pngPixels } from "./measure.mjs";
import { REPO } from "./screens.mjs";

const buildDir = process.env.BREVANTEL_BUILD_DIR ?? "build";
export const PAINTED_MARKS_FILE = join(buildDir, "art-work", "painted-labels.json");
export const PAINTED_MARKS_COMMAND = `cmake --build ${buildDir} --target brevantel_art`;

export function paintedMarks() {
  const file = resolve(REPO, PAINTED_MARKS_FILE);
  return existsSync(file) ? JSON.parse(readFileSync(file, "utf8")) : null;
}

// Runs in the page: the screen box of `box` (picture pixels) in the picture
// that `el` draws (an <img> by its object-fit, else the element's background
// stretched over it), with the store path of that picture.
function pictureGeometry() {
  window.__pictureBox = (el, size, box) => {
    const r = el.getBoundingClientRect();
    let [left, top, sx, sy] = [r.left, r.top, r.width / size[0], r.height / size[1]];
    const fit = el.tagName === "IMG" ? getComputedStyle(el).objectFit : "fill";
    if (fit === "contain" || fit === "cover") {
      const s = (fit === "contain" ? Math.min : Math.max)(sx, sy);
      [left, top, sx, sy] = [r.left + (r.width - size[0] * s) / 2, r.top + (r.height - size[1] * s) / 2, s, s];
    }
    return { left: left + box[0] * sx, top: top + box[1] * sy, right: left + (box[0] + box[2]) * sx, bottom: top + (box[1] + box[3]) * sy };
  };
  window.__picturePath = (el) => {
    const url = el.tagName === "IMG" ? el.currentSrc : (getComputedStyle(el).backgroundImage.match(/url\("?([^")]+)"?\)/) ?? [])[1];
    return url ? decodeURIComponent(new URL(url, location.href).pathname) : null;
  };
  window.__shown = (el) => {
    const r = el.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && el.checkVisibility({ checkVisibilityCSS: true, opacityProperty: true });
  };
}

export const installPictureGeometry = (page) => page.evaluate(pictureGeometry);

// Runs in the page: the ink height of figures in the font of `selector`,
// the smallest text the page's design sets.
export function figureHeightOf(selector) {
  const el = document.querySelector(selector);
  const s = getComputedStyle(el);
  const ctx = new OffscreenCanvas(8, 8).getContext("2d");
  ctx.font = `${s.fontStyle} ${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
  const m = ctx.measureText("0123456789");
  return m.actualBoundingBoxAscent + m.actualBoundingBoxDescent;
}

// Runs in the page: every shown picture of `selector` that paints labels,
// each label's screen box.
export function paintedLabelsOn({ selector, marks }) {
  return [...document.querySelectorAll(selector)]
    .map((el, index) => ({ el, index, path: window.__picturePath(el) }))
    .filter(({ el, path }) => marks[path]?.labels && window.__shown(el))
    .map(({ el, index, path }) => ({
      index,
      path,
      labels: marks[path].labels.map((label) => ({ ...label, rect: window.__pictureBox(el, marks[path].size, label.box) })),
    }));
}

// The contrast of each label's fill against its picture drawn without labels
// (and whatever the page shows through it), read from a screenshot with the
// picture swapped for that ground; the same low share as page texts.
export async function labelContrasts(page, decoder, selector, found, marks) {
  const results = [];
  for (const picture of found) {
    const measured = picture.labels.filter((l) => l.fill);
    if (measured.length === 0) continue;
    const ground = "data:image/png;base64," + readFileSync(marks[picture.path].ground).toString("base64");
    const original = await page.evaluate(
      async ({ selector, index, ground }) => {
        const el = document.querySelectorAll(selector)[index];
        const before = el.getAttribute("src");
        el.setAttribute("src", ground);
        await el.decode();
        return before;
      },
      { selector, index: picture.index, ground },
    );
    for (const label of measured) {
      const view = page.viewportSize();
      const r = { left: Math.max(label.rect.left, 0), top: Math.max(label.rect.top, 0), right: Math.min(label.rect.right, view.width), bottom: Math.min(label.rect.bottom, view.height) };
      const clip = { x: Math.ceil(r.left), y: Math.ceil(r.top), width: Math.floor(r.right) - Math.ceil(r.left), height: Math.floor(r.bottom) - Math.ceil(r.top) };
      if (clip.width <= 0 || clip.height <= 0) continue;
      const rgba = await pngPixels(decoder, await page.screenshot({ clip, animations: "disabled", caret: "hide" }));
      const fill = label.fill.match(/[0-9a-f]{2}/gi).map((h) => parseInt(h, 16));
      const ratios = [];
      for (let i = 0; i < rgba.length; i += 4) ratios.push(contrastRatio(fill, [rgba[i], rgba[i + 1], rgba[i + 2]]));
      ratios.sort((a, b) => a - b);
      results.push({ path: picture.path, text: label.text, low: ratios[Math.floor(ratios.length * LOW_CONTRAST_SHARE)] });
    }
    await page.evaluate(
      async ({ selector, index, original }) => {
        const el = document.querySelectorAll(selector)[index];
        el.setAttribute("src", original);
        await el.decode();
      },
      { selector, index: picture.index, original },
    );
  }
  return results;
}
