// Every control of a game page takes a click at its centre, whatever angle
// the result wheel stopped at. The wheel's ring pictures are square boxes
// turned about their centre: turned, their empty corners reach far beyond
// the circle they draw, and where they lie over the board they take the
// operator's click from a box that is plainly in sight.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { createPageSession } from "../harness/index.js";
import { openReadyPage, PAGES, SCREENS, screenName, storeServerBuilt } from "./screens.mjs";

let session;
before(async () => {
  if (storeServerBuilt()) session = await createPageSession();
});
after(() => session?.close());

// Every 3 degrees of a turn: a ring picture's corner sweeps past each point
// it can reach in steps far smaller than a box.
const ANGLES = Array.from({ length: 120 }, (_, i) => i * 3);

// Turns the rings to each angle (keeping the rest of their transform) and
// names every control whose centre another element takes, with the first
// angle that shows it.
function controlsTakenAtAnyAngle({ rings, controls, angles }) {
  const ringElements = [...document.querySelectorAll(rings)];
  // The rest of each ring's transform (its centring), from its own style or
  // else from the style sheet's.
  const unturned = ringElements.map((el) => {
    const own = el.style.transform.replace(/rotate\([^)]*\)/g, "").trim();
    const sheet = getComputedStyle(el).transform;
    return own || (sheet === "none" ? "" : sheet);
  });
  const name = (el) => el.tagName.toLowerCase() + (el.id ? "#" + el.id : "") + [...el.classList].map((c) => "." + c).join("");
  const shown = [...document.querySelectorAll(controls)].filter((el) => {
    const r = el.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && el.checkVisibility({ checkVisibilityCSS: true });
  });
  const taken = new Map();
  for (const angle of angles) {
    ringElements.forEach((el, i) => {
      el.style.transition = "none";
      el.style.transform = `${unturned[i]} rotate(${angle}deg)`;
    });
    for (const el of shown) {
      if (taken.has(el)) continue;
      const r = el.getBoundingClientRect();
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      if (!hit || !(el.contains(hit) || hit.contains(el))) taken.set(el, `${name(el)} taken by ${hit ? name(hit) : "nothing"} at ${angle}°`);
    }
  }
  return { checked: shown.length, taken: [...taken.values()] };
}

for (const description of PAGES) {
  for (const screen of SCREENS) {
    test(`${description.name} at ${screenName(screen)}: every control takes its click at every wheel angle`, async (t) => {
      if (!session) return t.skip("the store server is not built");
      const { page, context } = await openReadyPage(session, description, screen);
      await page.evaluate(() => $("#message").hide());
      const { checked, taken } = await page.evaluate(controlsTakenAtAnyAngle, { ...description.board, angles: ANGLES });
      await context.close();
      assert.ok(checked >= description.board.atLeast, `only ${checked} controls found with ${description.board.controls}`);
      assert.deepEqual(taken, []);
    });
  }
}
