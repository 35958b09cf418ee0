// Every picture, sound and font that a page loads (and the edge-case files)
// is in the staged store under its exact path, in its format, at its size,
// and gets the content type its group must get from the store.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { jpegSize, mp3Stream, pngSize, storeContentType } from "./media.js";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const build = process.env.BREVANTEL_BUILD_DIR ? join(repo, process.env.BREVANTEL_BUILD_DIR) : join(repo, "build");
const catalogue = JSON.parse(readFileSync(join(repo, "art", "catalogue.json"), "utf8")).files;
const storeRoot = join(build, "store-root");
const artDir = join(build, "art");
const staged = existsSync(storeRoot);

// Format group: how its bytes begin, how its size is read, the type the store must give.
const FORMATS = {
  png: { magic: [0x89, 0x50, 0x4e, 0x47], size: pngSize, type: "image/png" },
  jpeg: { magic: [0xff, 0xd8, 0xff], size: jpegSize, type: "image/jpeg" },
  svg: { text: /^<svg[\s>]/, type: "image/svg+xml" },
  mp3: { magic: [0x49, 0x44, 0x33], type: "audio/mpeg", audio: { version: "MPEG-1", rate: 44100 } },
  "mp3-untagged": { magic: [0xff, 0xf3], type: "text/html", audio: { version: "MPEG-2", rate: 24000, kbps: 160 } },
  ttf: { magic: [0x00, 0x01, 0x00, 0x00, 0x00], type: "application/font-sfnt" },
  txt: { text: /\S/, type: "text/plain" },
};

// Lengths the pages' timing relies on.
const SOUND_SECONDS = { buttonSound: 0.6, cardsound: 0.89, chipsound: 0.63, noMoreBet: 1.93, spinnerSound: 7.26, winSound: 5.49, claim: 2.54 };

function checkFile(entry, bytes) {
  const format = FORMATS[entry.format];
  assert.ok(format, `${entry.path}: unknown format ${entry.format}`);
  if (format.magic) {
    assert.deepEqual([...bytes.subarray(0, format.magic.length)], format.magic, `${entry.path}: magic bytes`);
  }
  if (format.text) assert.match(bytes.toString("utf8"), format.text, `${entry.path}: content`);
  if (entry.size) assert.deepEqual(format.size(bytes), entry.size, `${entry.path}: pixel size`);
  assert.equal(storeContentType(entry.path, bytes), format.type, `${entry.path}: content type`);
  if (format.audio) {
    const stream = mp3Stream(bytes);
    assert.deepEqual([...stream.versions], [format.audio.version], `${entry.path}: MPEG version`);
    assert.deepEqual([...stream.rates], [format.audio.rate], `${entry.path}: sample rate`);
    if (format.audio.kbps) assert.deepEqual([...stream.kbps], [format.audio.kbps], `${entry.path}: bit rate`);
    const expected = SOUND_SECONDS[entry.path.split("/").pop().replace(".mp3", "")];
    assert.ok(Math.abs(stream.seconds - expected) < 0.08, `${entry.path}: ${stream.seconds.toFixed(3)} s, want ${expected} s`);
  }
}

test("every catalogue file is in the store with its format, size and content type", (t) => {
  if (!staged) t.diagnostic(`no staged store at ${storeRoot}: checking the art folder alone`);
  const root = staged ? storeRoot : artDir;
  const entries = staged ? catalogue : catalogue.filter((e) => !e.copy_of);
  assert.ok(existsSync(root), `${root} is missing: build the project first`);
  const problems = [];
  for (const entry of entries) {
    const file = join(root, entry.path);
    try {
      assert.ok(existsSync(file), `${entry.path}: missing`);
      checkFile(entry, readFileSync(file));
    } catch (error) {
      problems.push(error.message.split("\n")[0]);
    }
  }
  assert.deepEqual(problems, [], `${problems.length} of ${entries.length} files are wrong`);
});

test("byte copies equal their originals", (t) => {
  if (!staged) return t.skip(`no staged store at ${storeRoot} yet`);
  const differing = catalogue
    .filter((e) => e.copy_of)
    .filter((e) => !readFileSync(join(storeRoot, e.path)).equals(readFileSync(join(storeRoot, e.copy_of))))
    .map((e) => e.path);
  assert.deepEqual(differing, []);
});

// The checker itself must reject what it is there to catch.
test("the check catches a wrong file", async (t) => {
  const png = readFileSync(join(artDir, "game", "assets", "1x.png"));
  const mp3 = readFileSync(join(artDir, "game", "assets", "audio", "chipsound.mp3"));
  const cases = [
    ["JPEG data under a PNG entry", { path: "/x.png", format: "png", size: [95, 95] }, Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 0, 0, 0])],
    ["PNG of the wrong size", { path: "/x.png", format: "png", size: [96, 95] }, png],
    ["a PNG where an SVG belongs", { path: "/x.svg", format: "svg" }, png],
    ["a tagged sound where the untagged one belongs", { path: "/claim.mp3", format: "mp3-untagged" }, mp3],
    ["a font that is not TrueType", { path: "/f.ttf", format: "ttf" }, Buffer.from("wOF2\0\0\0\0")],
    ["a sound of the wrong length", { path: "/cardsound.mp3", format: "mp3" }, mp3],
  ];
  for (const [name, entry, bytes] of cases) {
    await t.test(name, () => assert.throws(() => checkFile(entry, bytes)));
  }
});
