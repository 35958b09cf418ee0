// The stage step on small repositories made by each test.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const stageScript = fileURLToPath(new URL("../stage.mjs", import.meta.url));
const realRepo = path.resolve(path.dirname(stageScript), "../..");

const made = [];
process.on("exit", () => made.forEach((dir) => fs.rmSync(dir, { recursive: true, force: true })));

// Writes { "relative/path": content } under a new temporary folder.
function makeTree(files) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "stage-test-"));
  made.push(root);
  for (const [rel, content] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(root, rel)), { recursive: true });
    fs.writeFileSync(path.join(root, rel), content);
  }
  return root;
}

function stage(repo, { libraries = {}, bundles = {}, copies = [], art = "" } = {}) {
  const config = makeTree({
    "libraries.json": JSON.stringify(libraries),
    "bundles.json": JSON.stringify(bundles),
    "copies.json": JSON.stringify({ copies }),
  });
  const out = path.join(repo, "build", "store-root");
  const manifest = path.join(repo, "build", "manifest.txt");
  const run = spawnSync(process.execPath, [
    stageScript, "--repo", repo, "--art", art, "--out", out, "--manifest", manifest,
    "--cache", path.join(repo, "build", "cache"), "--api-base", "https://games.example/api/",
    "--socket-token", "tok-123", "--download-url", "https://games.example/download",
    "--libraries", path.join(config, "libraries.json"), "--bundles", path.join(config, "bundles.json"),
    "--copies", path.join(config, "copies.json"),
  ], { encoding: "utf8" });
  const read = (storePath) => fs.readFileSync(path.join(out, storePath), "utf8");
  const has = (storePath) => fs.existsSync(path.join(out, storePath));
  return { status: run.status, stderr: run.stderr, stdout: run.stdout, out, manifest, read, has };
}

test("placeholders are replaced in scripts and pages only", () => {
  const repo = makeTree({
    "src/window_manager.js": 'const API_BASE = "__BREVANTEL_API_BASE__";',
    "src/index.html": "<a href='__BREVANTEL_DOWNLOAD_URL__'>__BREVANTEL_SOCKET_TOKEN__</a>",
    "src/style.css": "/* __BREVANTEL_API_BASE__ */",
  });
  const art = makeTree({ "art.txt": "__BREVANTEL_API_BASE__" });
  const r = stage(repo, { art });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.read("window_manager.js"), 'const API_BASE = "https://games.example/api/";');
  assert.equal(r.read("index.html"), "<a href='https://games.example/download'>tok-123</a>");
  assert.equal(r.read("style.css"), "/* __BREVANTEL_API_BASE__ */");
  assert.equal(r.read("art.txt"), "__BREVANTEL_API_BASE__");
});

test("art lies over src and CMake's own files in the art folder stay out", () => {
  const repo = makeTree({ "src/game/assets/J.png": "from src", "src/index.html": "<html>" });
  const art = makeTree({
    "game/assets/J.png": "from art",
    "CTestTestfile.cmake": "#",
    "cmake_install.cmake": "#",
    "CMakeFiles/x.dir/y": "#",
  });
  const r = stage(repo, { art });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.read("game/assets/J.png"), "from art");
  for (const p of ["CTestTestfile.cmake", "cmake_install.cmake", "CMakeFiles"]) assert.ok(!r.has(p), p);
});

test("libraries go to every path and may not be kept in src", () => {
  const repo = makeTree({ "node_modules/lib/dist/lib.js": "window.lib = 1;", "src/index.html": "<html>" });
  const libraries = {
    "/assets/js/lib.js": { from: "lib/dist/lib.js" },
    "/SixteenCard/assets/js/lib.js": { from: "lib/dist/lib.js" },
  };
  const r = stage(repo, { libraries });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.read("assets/js/lib.js"), "window.lib = 1;");
  assert.equal(r.read("SixteenCard/assets/js/lib.js"), "window.lib = 1;");

  fs.mkdirSync(path.join(repo, "src/assets/js"), { recursive: true });
  fs.writeFileSync(path.join(repo, "src/assets/js/lib.js"), "a hand-kept copy");
  const refused = stage(repo, { libraries });
  assert.notEqual(refused.status, 0);
  assert.match(refused.stderr, /\/assets\/js\/lib\.js is a published library/);
});

test("bundles join their sources in order with placeholders replaced", () => {
  const repo = makeTree({
    "parts/a.js": "const A = 1;",
    "parts/b.js": 'const B = "__BREVANTEL_SOCKET_TOKEN__";',
    "src/index.html": "<html>",
  });
  const r = stage(repo, { bundles: { "/Andarbahar/index.js": ["parts/b.js", "parts/a.js"] } });
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.read("Andarbahar/index.js"), 'const B = "tok-123";\nconst A = 1;');

  for (const [bad, message] of [
    [["parts/missing.js"], /no file parts\/missing\.js/],
    [["../outside.js"], /no file \.\.\/outside\.js/],
  ]) {
    const refused = stage(repo, { bundles: { "/x.js": bad } });
    assert.notEqual(refused.status, 0);
    assert.match(refused.stderr, message);
  }
});

test("bundle sources may be a JSON table (or one member of it) as a constant, or a rendered module", () => {
  const repo = makeTree({
    "data/editions.json": '{"card12": {"label": "Twelve"}, "card16": {"label": "Sixteen"}}',
    "parts/page.mjs": "export default ({ edition }) => `<h1>${edition}</h1>`;",
    "parts/table.mjs": "export default { card12: 'Twelve' };",
    "src/index.html": "<html>",
  });
  const r = stage(repo, {
    bundles: {
      "/game/table.js": [{ json: "data/editions.json", const: "EDITIONS" }],
      "/game/row.js": [{ json: "data/editions.json", const: "EDITION", key: "card16" }],
      "/game/page.html": [{ render: "parts/page.mjs", args: { edition: "card12" } }],
    },
  });
  assert.equal(r.status, 0, r.stderr);
  const evaluate = (text, name) => new Function(`${text}\nreturn ${name};`)();
  assert.deepEqual(evaluate(r.read("game/table.js"), "EDITIONS").card12, { label: "Twelve" });
  assert.deepEqual(evaluate(r.read("game/row.js"), "EDITION"), { label: "Sixteen" });
  assert.equal(r.read("game/page.html"), "<h1>card12</h1>");

  for (const [bad, message] of [
    [[{ json: "data/editions.json", const: "EDITION", key: "card8" }], /bundle \/x\.js: data\/editions\.json has no member card8/],
    [[{ json: "data/editions.json", const: "not a name" }], /bundle \/x\.js: bad const name in data\/editions\.json/],
    [[{ json: "data/missing.json", const: "X" }], /bundle \/x\.js: no file \{"json":"data\/missing\.json"/],
    [[{ render: "data/editions.json" }], /bundle \/x\.js: data\/editions\.json is not a module that can be loaded/],
    [[{ render: "parts/table.mjs" }], /bundle \/x\.js: parts\/table\.mjs did not render a text/],
  ]) {
    const refused = stage(repo, { bundles: { "/x.js": bad } });
    assert.notEqual(refused.status, 0);
    assert.match(refused.stderr, message);
  }
});

test("copies follow their source and refuse a differing destination", () => {
  const repo = makeTree({
    "src/game/assets/heart.png": "heart",
    "src/game/assets/audio/win.mp3": "win",
    "src/assets/images/CLOSE.png": "close",
  });
  const copies = [
    ["/assets/images/CLOSE.png", "/game/assets/CLOSE.png"],
    ["/game/assets/heart.png", "/game/assets/H.png"],
    ["/game/assets/", "/SixteenCard/assets/"],
    ["/not/staged.png", "/anywhere.png"],
  ];
  const r = stage(repo, { copies });
  assert.equal(r.status, 0, r.stderr);
  // Copies made earlier in the list are carried on by later folder copies.
  for (const [p, content] of [
    ["game/assets/CLOSE.png", "close"],
    ["game/assets/H.png", "heart"],
    ["SixteenCard/assets/CLOSE.png", "close"],
    ["SixteenCard/assets/H.png", "heart"],
    ["SixteenCard/assets/audio/win.mp3", "win"],
  ]) assert.equal(r.read(p), content, p);
  assert.ok(!r.has("anywhere.png"));

  fs.mkdirSync(path.join(repo, "src/SixteenCard/assets"), { recursive: true });
  fs.writeFileSync(path.join(repo, "src/SixteenCard/assets/heart.png"), "a drifted copy");
  const refused = stage(repo, { copies });
  assert.notEqual(refused.status, 0);
  assert.match(refused.stderr, /\/SixteenCard\/assets\/heart\.png must be a byte copy of \/game\/assets\/heart\.png/);
});

test("a second run writes nothing and keeps the manifest; a removed file goes", () => {
  const repo = makeTree({ "src/index.html": "<html>", "src/old.js": "old" });
  const first = stage(repo);
  assert.equal(first.status, 0, first.stderr);
  const before = fs.statSync(first.manifest).mtimeMs;

  const again = stage(repo);
  assert.equal(again.stdout, "");
  assert.equal(fs.statSync(again.manifest).mtimeMs, before);

  fs.rmSync(path.join(repo, "src/old.js"));
  const after = stage(repo);
  assert.ok(!after.has("old.js"));
  assert.doesNotMatch(fs.readFileSync(after.manifest, "utf8"), /old\.js/);
});

test("Tailwind makes output.css from the classes the pages and bundles use", () => {
  const repo = makeTree({
    "src/Andarbahar/input.css": '@import "tailwindcss";\n',
    "src/index.html": '<div class="flex items-center"></div>',
    "parts/page.js": '$("<span>").addClass("tracking-widest");',
  });
  fs.symlinkSync(path.join(realRepo, "node_modules"), path.join(repo, "node_modules"));
  const r = stage(repo, { bundles: { "/Andarbahar/index.js": ["parts/page.js"] } });
  assert.equal(r.status, 0, r.stderr);
  const css = r.read("Andarbahar/output.css");
  assert.match(css, /tailwindcss v4\.0\.14/);
  for (const used of [".flex", ".items-center", ".tracking-widest"]) assert.ok(css.includes(used), used);
  assert.ok(!css.includes(".grid-cols-7"));
  assert.equal(r.read("Andarbahar/input.css"), '@import "tailwindcss";\n');
});

test("a rendered page's classes reach output.css, and a change to its module is seen at the next stage", () => {
  const page = (cls) => `export default () => '<div class="${cls}"></div>';\n`;
  const repo = makeTree({
    "src/Andarbahar/input.css": '@import "tailwindcss";\n',
    "parts/page.mjs": page("underline"),
  });
  fs.symlinkSync(path.join(realRepo, "node_modules"), path.join(repo, "node_modules"));
  const bundles = { "/Andarbahar/game.html": [{ render: "parts/page.mjs" }] };
  const first = stage(repo, { bundles });
  assert.equal(first.status, 0, first.stderr);
  assert.ok(first.read("Andarbahar/output.css").includes(".underline"));

  fs.writeFileSync(path.join(repo, "parts/page.mjs"), page("line-through"));
  const second = stage(repo, { bundles });
  assert.equal(second.status, 0, second.stderr);
  const css = second.read("Andarbahar/output.css");
  assert.ok(css.includes(".line-through") && !css.includes(".underline"), css);
});
