// Measuring one text on a rendered page: where it lies, whether it is cut or
// covered, and the contrast of its colour against the pixels under it.
//
// The background is read from a screenshot taken with the text (its fill,
// outline and shadow) painted transparent, so what is sampled is exactly what
// the text is drawn over: a picture, a style colour, or both.

// WCAG 2 relative luminance and contrast ratio.
export function luminance([r, g, b]) {
  const channel = (c) => {
    const s = c / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

export function contrastRatio(a, b) {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// The share of background pixels that may give less contrast than required:
// thin lines of a pattern or a frame edge under a glyph box do not make a
// text unreadable, a plate of the wrong colour does.
export const LOW_CONTRAST_SHARE = 0.1;
export const REQUIRED_CONTRAST = 4.5;

// Runs in the page: where the text of `selector` lies and what may hide it.
// `box` is the box the text has to fit (the element itself unless a selector
// is given, looked up among the element's ancestors first); `clearOf` lists
// elements the text must not overlap.
function locateText({ selector, box, clearOf }) {
  const el = document.querySelector(selector);
  if (!el) return { error: `no element matches ${selector}` };
  const style = getComputedStyle(el);
  const rectOf = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
  let text;
  if (el.matches("input, select, textarea")) {
    const r = el.getBoundingClientRect();
    const pad = (side) => parseFloat(style[`padding${side}`]) + parseFloat(style[`border${side}Width`]);
    text = { left: r.left + pad("Left"), top: r.top + pad("Top"), right: r.right - pad("Right"), bottom: r.bottom - pad("Bottom") };
  } else {
    const range = document.createRange();
    range.selectNodeContents(el);
    const rects = [...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0);
    if (rects.length === 0) return { error: `${selector} shows no text` };
    text = {
      left: Math.min(...rects.map((r) => r.left)),
      top: Math.min(...rects.map((r) => r.top)),
      right: Math.max(...rects.map((r) => r.right)),
      bottom: Math.max(...rects.map((r) => r.bottom)),
    };
  }
  const boxEl = box ? (el.closest(box) ?? document.querySelector(box)) : el;
  if (!boxEl) return { error: `no box ${box} for ${selector}` };

  // Every element from the text up to its box that cuts off what overflows
  // it (a scrolling area shows the rest, so it cuts nothing).
  const clipped = [];
  for (let e = el; e; e = e.parentElement) {
    const s = getComputedStyle(e);
    const cuts = s.overflowX === "hidden" || s.overflowX === "clip";
    if (cuts && e.scrollWidth > e.clientWidth + 1) {
      clipped.push(`${e.tagName.toLowerCase()}${e.id ? "#" + e.id : ""}.${[...e.classList].join(".")} scrollWidth ${e.scrollWidth} > clientWidth ${e.clientWidth}`);
    }
    if (e === boxEl) break;
  }

  // What lies on top of the text: hit-test its middle line with the element
  // taking pointer events for the moment (floating boxes normally do not).
  const saved = el.style.pointerEvents;
  el.style.setProperty("pointer-events", "auto", "important");
  const covering = [];
  const midY = (text.top + text.bottom) / 2;
  const span = text.right - text.left;
  for (const f of [0.08, 0.5, 0.92]) {
    const x = text.left + span * f;
    const hit = document.elementFromPoint(x, midY);
    if (hit && hit !== el && !el.contains(hit) && !hit.contains(el)) {
      covering.push(`${hit.tagName.toLowerCase()}${hit.id ? "#" + hit.id : ""}.${[...hit.classList].join(".")} at ${Math.round(x)},${Math.round(midY)}`);
    }
  }
  el.style.pointerEvents = saved;

  const overlaps = [];
  for (const sel of clearOf ?? []) {
    for (const other of document.querySelectorAll(sel)) {
      const o = other.getBoundingClientRect();
      if (o.left < text.right - 0.5 && o.right > text.left + 0.5 && o.top < text.bottom - 0.5 && o.bottom > text.top + 0.5) {
        overlaps.push(sel);
      }
    }
  }

  const colour = style.color.match(/[\d.]+/g).map(Number);
  return {
    text,
    box: rectOf(boxEl.getBoundingClientRect()),
    viewport: { left: 0, top: 0, right: innerWidth, bottom: innerHeight },
    clipped,
    covering,
    overlaps,
    colour: colour.slice(0, 3),
    alpha: colour[3] ?? 1,
    visible: style.visibility === "visible" && parseFloat(style.opacity) > 0,
  };
}

// Runs in the page: paints the text of `selector` transparent (or back).
function hideText({ selector, hide }) {
  const el = document.querySelector(selector);
  el.toggleAttribute("data-measured-text", hide);
  if (!document.getElementById("measured-text-style")) {
    const style = document.createElement("style");
    style.id = "measured-text-style";
    style.textContent = `[data-measured-text], [data-measured-text] *, [data-measured-text]::placeholder {
      color: transparent !important; -webkit-text-fill-color: transparent !important;
      -webkit-text-stroke-color: transparent !important; text-shadow: none !important; caret-color: transparent !important; }`;
    document.head.append(style);
  }
}

// A blank page of the same browser to decode screenshots in. A new page
// comes to the front, and a page behind it draws a frame a second at most,
// so that each screenshot of it waited up to two seconds: the measured page
// goes back in front.
export async function openDecoder(page) {
  const decoder = await page.context().newPage();
  await page.bringToFront();
  return decoder;
}

// Decodes a PNG in a blank page of the same browser and returns its RGBA bytes.
export async function pngPixels(decoder, png) {
  return decoder.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const canvas = new OffscreenCanvas(img.naturalWidth, img.naturalHeight);
    const ctx = canvas.getContext("2d");
    ctx.drawImage(img, 0, 0);
    return Array.from(ctx.getImageData(0, 0, img.naturalWidth, img.naturalHeight).data);
  }, png.toString("base64"));
}

const intersect = (a, b) => ({
  left: Math.max(a.left, b.left),
  top: Math.max(a.top, b.top),
  right: Math.min(a.right, b.right),
  bottom: Math.min(a.bottom, b.bottom),
});

// Measures one row of the text table on `page`; `decoder` is a blank page of
// the same browser. Returns the findings and a list of faults (empty: fine).
export async function measureText(page, decoder, row) {
  const found = await page.evaluate(locateText, { selector: row.selector, box: row.box, clearOf: row.clearOf });
  if (found.error) return { faults: [found.error] };
  const faults = [];
  const { text, box, viewport } = found;
  if (!found.visible) faults.push("the text is not visible");
  faults.push(...found.clipped.map((c) => `cut: ${c}`));
  faults.push(...found.covering.map((c) => `covered by ${c}`));
  faults.push(...found.overlaps.map((o) => `overlaps ${o}`));
  // Across, the text's advance widths must fit. Up and down, its line box
  // holds room for accents and descenders that capitals and figures do not
  // ink, so a seventh of its height may stand out.
  const across = 1;
  const upDown = Math.max(1, (text.bottom - text.top) / 7);
  for (const [name, outer] of [["its box", box], ["the window", viewport]]) {
    if (text.left < outer.left - across || text.right > outer.right + across || text.top < outer.top - upDown || text.bottom > outer.bottom + upDown) {
      const r = (v) => Math.round(v);
      faults.push(`text [${r(text.left)},${r(text.top)} - ${r(text.right)},${r(text.bottom)}] reaches out of ${name} [${r(outer.left)},${r(outer.top)} - ${r(outer.right)},${r(outer.bottom)}]`);
    }
  }

  const area = intersect(intersect(text, box), viewport);
  const clip = { x: Math.ceil(area.left), y: Math.ceil(area.top), width: Math.floor(area.right) - Math.ceil(area.left), height: Math.floor(area.bottom) - Math.ceil(area.top) };
  let contrast = null;
  if (clip.width > 0 && clip.height > 0) {
    await page.evaluate(hideText, { selector: row.selector, hide: true });
    const png = await page.screenshot({ clip, animations: "disabled", caret: "hide" });
    await page.evaluate(hideText, { selector: row.selector, hide: false });
    const rgba = await pngPixels(decoder, png);
    const ratios = [];
    for (let i = 0; i < rgba.length; i += 4) ratios.push(contrastRatio(found.colour, [rgba[i], rgba[i + 1], rgba[i + 2]]));
    ratios.sort((a, b) => a - b);
    contrast = {
      low: ratios[Math.floor(ratios.length * LOW_CONTRAST_SHARE)],
      median: ratios[Math.floor(ratios.length / 2)],
      pixels: ratios.length,
    };
  } else {
    faults.push("no part of the text lies inside its box and the window");
  }
  return { found, contrast, faults };
}
