// Each page is opened from the packed asset store in Chromium: every picture
// and font it asks for must come back as a picture or a font (a missing file
// would come back as the login page, typed text/html) and every picture
// element must decode. Screenshots go to test-artifacts/ so the finished
// look can be reviewed.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { createPageSession, loggedInStorage } from "../pages/harness/index.js";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const build = join(repo, process.env.BREVANTEL_BUILD_DIR ?? "build");
const shots = join(repo, "test-artifacts", "art-pages");
const storeServer = join(build, "tests", "store_server", "brevantel_store_server");
// The tree the store is packed from: the game pages exist only here, written
// at staging from their parts.
const storeRoot = join(build, "store-root");

const PAGES = [
  ["login", "/index.html", {}],
  ["andar-bahar", "/Andarbahar/game.html", loggedInStorage("demo1")],
  ["lucky-card-12", "/game/game.html", loggedInStorage("demo1")],
  ["lucky-card-16", "/SixteenCard/sixteen_card.html", loggedInStorage("demo1")],
];

// A resource kind and the types the store may answer it with.
const EXPECTED_TYPES = {
  image: /^image\/(png|jpeg|gif|svg\+xml)$/,
  font: /^application\/font-sfnt$/,
};

let session;
before(async () => {
  assert.ok(existsSync(storeServer), `${storeServer} is missing: run scripts/build.sh`);
  session = await createPageSession();
});
after(() => session?.close());

const SETTLE_LIMIT_MS = 10_000;

// Resolves once the page's pictures are decoded, its fonts loaded and no
// picture or font request it made is still open.
async function picturesSettled(page, open) {
  await page.evaluate(() => Promise.all([document.fonts.ready, ...[...document.images].map((img) => img.decode().catch(() => {}))]));
  if (open.size === 0) return;
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`still loading after ${SETTLE_LIMIT_MS} ms: ${[...open].map((r) => r.url()).join(", ")}`)), SETTLE_LIMIT_MS);
  });
  try {
    await Promise.race([new Promise((resolve) => (open.onEmpty = resolve)), limit]);
  } finally {
    clearTimeout(timer);
  }
}

for (const [name, path, storage] of PAGES) {
  test(`${name}: every picture and font the page loads is served and decodes`, async () => {
    assert.ok(existsSync(join(storeRoot, path)), `${path} is not in the staged store (${storeRoot})`);
    const answers = [];
    const open = new Set();
    const { page } = await session.openPage(undefined, { localStorage: storage });
    page.on("request", (request) => {
      if (EXPECTED_TYPES[request.resourceType()]) open.add(request);
    });
    const closed = (request) => {
      if (open.delete(request) && open.size === 0) open.onEmpty?.();
    };
    page.on("requestfinished", closed);
    page.on("requestfailed", closed);
    page.on("response", (response) => {
      const kind = response.request().resourceType();
      if (EXPECTED_TYPES[kind]) answers.push({ kind, url: response.url(), type: response.headers()["content-type"] });
    });
    await page.goto(session.pageUrl + path, { waitUntil: "load" });
    await picturesSettled(page, open);

    const wrong = answers.filter((a) => !EXPECTED_TYPES[a.kind].test(a.type ?? "")).map((a) => `${a.url} -> ${a.type}`);
    assert.deepEqual(wrong, [], "pictures or fonts answered with the wrong type");
    assert.ok(answers.some((a) => a.kind === "image"), "the page loaded no picture at all");

    const broken = await page.$$eval("img[src]", (imgs) =>
      imgs.filter((img) => img.getAttribute("src") && img.complete && img.naturalWidth === 0).map((img) => img.getAttribute("src")),
    );
    assert.deepEqual(broken, [], "picture elements that did not decode");

    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, `${name}.png`) });
  });
}
