// Each page that exists is opened from the packed asset store in Chromium:
// every picture and font it asks for must come back as a picture or a font
// (a missing file would come back as the login page, typed text/html) and
// every picture element must decode. Screenshots go to test-artifacts/ so
// the finished look can be reviewed.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { createPageSession, loggedInStorage } from "../pages/harness/index.js";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const shots = join(repo, "test-artifacts", "art-pages");
const storeServer = join(repo, process.env.BREVANTEL_BUILD_DIR ?? "build", "tests", "store_server", "brevantel_store_server");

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
  if (existsSync(storeServer)) session = await createPageSession();
});
after(() => session?.close());

for (const [name, path, storage] of PAGES) {
  test(`${name}: every picture and font the page loads is served and decodes`, async (t) => {
    if (!existsSync(join(repo, "src", path))) return t.skip(`src${path} is not written yet`);
    if (!session) return t.skip(`${storeServer} is not built`);
    const answers = [];
    const { page } = await session.openPage(undefined, { localStorage: storage });
    page.on("response", (response) => {
      const kind = response.request().resourceType();
      if (EXPECTED_TYPES[kind]) answers.push({ kind, url: response.url(), type: response.headers()["content-type"] });
    });
    await page.goto(session.pageUrl + path, { waitUntil: "load" });
    await page.waitForTimeout(1500);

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
