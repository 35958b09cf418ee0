// The counter's screen sizes and the pages checked on them. A page joins the
// checks by adding its description (pages/<name>.mjs: path, storage, game family,
// ready, texts, crosses, sheets, smallestText, paintedPictures, frames,
// headings, unbroken) to PAGES; see docs/screen-checks.md.
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { andarBaharPage } from "./pages/andar-bahar.mjs";
import { luckyCardPages } from "./pages/lucky-card.mjs";

export const SCREENS = [
  { width: 1366, height: 768 },
  { width: 1280, height: 800 },
  { width: 1920, height: 1080 },
];

// VISUAL_PAGES=regex checks only the pages whose name matches (while redrawing).
const onlyPages = process.env.VISUAL_PAGES ? new RegExp(process.env.VISUAL_PAGES) : null;
export const PAGES = [andarBaharPage, ...luckyCardPages].filter((page) => !onlyPages || onlyPages.test(page.name));

export const screenName = ({ width, height }) => `${width}x${height}`;

export const REPO = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "..");
export const ARTIFACTS = join(REPO, "test-artifacts", "page-visuals");

// Opens a page description's page at one screen size, brought to its ready state,
// with animations and transitions stopped so that screenshots are steady. The
// page's clock stands still (its ready step moves it as far as it needs), so
// no countdown clears the board while the page is measured.
// With waitForPictures false it returns once the page is ready, whatever
// pictures are still on their way.
export async function openReadyPage(session, description, screen, { beforeNavigate, waitForPictures = true } = {}) {
  await session.demo.reset();
  await session.demo.setClock(description.family, { remain_time: 100, frozen: true });
  const opened = await session.openPage(description.path, {
    localStorage: description.storage,
    viewport: screen,
    beforeNavigate,
    waitUntil: waitForPictures ? "load" : "domcontentloaded",
    pausedClockAt: Date.now(),
  });
  const { page } = opened;
  await description.ready(page, session.demo);
  await page.addStyleTag({ content: "*, *::before, *::after { animation: none !important; transition: none !important; }" });
  if (!waitForPictures) return opened;
  // Decoded is enough: a screenshot draws a frame of its own, with them.
  await page.evaluate(() => Promise.all([...document.images].map((img) => img.decode().catch(() => {}))));
  return opened;
}

export const storeServerBuilt = () =>
  existsSync(resolve(REPO, process.env.BREVANTEL_BUILD_DIR ?? "build", "tests", "store_server", "brevantel_store_server"));
