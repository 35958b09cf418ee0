// A panel that shows a large picture when it opens shows complete: at the
// moment it becomes visible every picture in it has loaded and decoded, even
// when the picture is still on its way at the click, so the operator never
// sees it half drawn.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { createPageSession } from "../harness/index.js";
import { waitFor } from "./pages/page-states.mjs";
import { openReadyPage, PAGES, SCREENS, storeServerBuilt } from "./screens.mjs";

let session;
before(async () => {
  if (storeServerBuilt()) session = await createPageSession();
});
after(() => session?.close());

for (const description of PAGES) {
  for (const overlay of description.overlays ?? []) {
    test(`${description.name}: the ${overlay.name} shows only with its pictures decoded`, async (t) => {
      if (!session) return t.skip("the store server is not built");
      // The picture is held back until the operator has clicked.
      let release;
      let requested;
      const clicked = new Promise((resolve) => (release = resolve));
      const pictureAsked = new Promise((resolve) => (requested = resolve));
      const beforeNavigate = (page) =>
        page.route(overlay.latePicture, async (route) => {
          requested();
          await clicked;
          await route.continue();
        });
      const { page, context } = await openReadyPage(session, description, SCREENS[0], { beforeNavigate, waitForPictures: false });
      await page.evaluate((box) => {
        const el = document.querySelector(box);
        window.__panelShownWith = null;
        const record = () => {
          if (getComputedStyle(el).display === "none" || window.__panelShownWith) return;
          window.__panelShownWith = [...el.querySelectorAll("img")].filter((img) => !img.complete || img.naturalWidth === 0).map((img) => img.getAttribute("src"));
        };
        new MutationObserver(record).observe(el, { attributes: true, attributeFilter: ["style", "class"] });
      }, overlay.box);
      await page.click(overlay.button);
      // The page's clock stands still, so what the click starts without the
      // picture (a panel shown at once, or on a promise) has run by the time
      // a call into the page returns after the picture was asked for.
      await pictureAsked;
      await page.evaluate(() => null);
      release();
      await waitFor(page, () => window.__panelShownWith !== null);
      const unready = await page.evaluate(() => window.__panelShownWith);
      await context.close();
      assert.deepEqual(unready, [], `pictures not ready when the ${overlay.name} showed`);
    });
  }
}
