// The wheel pictures are drawn from art/wheel-orders.json; the spin code of
// the pages must bring each drawn digit, face and suit under the selector of
// those pictures. This reads the page scripts' index maps and checks them
// against the same table.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const orders = JSON.parse(readFileSync(join(repo, "art", "wheel-orders.json"), "utf8"));
const storeRoot = join(repo, process.env.BREVANTEL_BUILD_DIR ?? "build", "store-root");

// Steps that bring a sector under the top: the outer/face rings turn clockwise,
// so index k reaches the sector k places counter-clockwise of the top; the
// inner/suit rings turn counter-clockwise, reaching the sector k places clockwise.
const clockwiseSteps = (order) => Object.fromEntries(order.map((v, p) => [v, (order.length - p) % order.length]).reverse());
const counterClockwiseSteps = (order) => Object.fromEntries(order.map((v, p) => [v, p]).reverse());
const distinctPrefix = (order) => order.slice(0, new Set(order).size);

// The step maps the pages are built on.
const PAGE_CONTRACT = [
  ["Andar Bahar outer", clockwiseSteps(orders.andar_bahar.outer), { 0: 1, 1: 3, 2: 5, 3: 7, 4: 9, 5: 2, 6: 0, 7: 8, 8: 6, 9: 4 }],
  ["Andar Bahar inner", counterClockwiseSteps(orders.andar_bahar.inner), { 0: 5, 1: 3, 2: 1, 3: 9, 4: 7, 5: 4, 6: 6, 7: 8, 8: 0, 9: 2 }],
  ["12-card faces", clockwiseSteps(distinctPrefix(orders.card12.faces)), { K: 0, J: 1, Q: 2 }],
  ["12-card suits", counterClockwiseSteps(distinctPrefix(orders.card12.suits)), { spead: 0, dimond: 1, club: 2, heart: 3 }],
  ["16-card faces", clockwiseSteps(distinctPrefix(orders.card16.faces)), { A: 0, J: 1, Q: 2, K: 3 }],
  ["16-card suits", counterClockwiseSteps(distinctPrefix(orders.card16.suits)), { club: 0, heart: 1, spead: 2, dimond: 3 }],
];

test("the order table gives the step maps the spin code is built on", async (t) => {
  for (const [name, derived, expected] of PAGE_CONTRACT) {
    await t.test(name, () => assert.deepEqual(derived, expected));
  }
});

test("the rings repeat their faces and suits with the period the base turns rely on", () => {
  for (const edition of ["card12", "card16"]) {
    const { faces, suits, sector_degrees: step } = orders[edition];
    assert.equal(faces.length * step, 360);
    assert.equal(suits.length * step, 360);
    faces.forEach((f, i) => assert.equal(f, faces[i % new Set(faces).size], `${edition} face ${i}`));
    suits.forEach((s, i) => assert.equal(s, suits[i % new Set(suits).size], `${edition} suit ${i}`));
  }
});

// The page scripts' top-level declarations (`const NAME = ...;`, one or more
// lines), each evaluated in order in a sandbox, the way script tags share one
// global scope. Declarations that need the browser (jQuery, the DOM) fail
// alone and are left out; the maps and the tables they derive from are plain.
function topLevelDeclarations(source) {
  const found = [];
  const start = /(?:^|\n)[ \t]*(?:const|let|var)\s+[A-Za-z_$][\w$]*\s*=/g;
  for (let match; (match = start.exec(source)); ) {
    let depth = 0;
    let quote = null;
    let at = match.index + match[0].length;
    for (; at < source.length; at++) {
      const c = source[at];
      if (quote) {
        if (c === "\\") at++;
        else if (c === quote) quote = null;
      } else if (c === '"' || c === "'" || c === "`") quote = c;
      else if ("([{".includes(c)) depth++;
      else if (")]}".includes(c)) depth--;
      else if (c === ";" && depth === 0) break;
    }
    found.push(source.slice(match.index, at + 1).trim());
    start.lastIndex = at;
  }
  return found;
}

function readMaps(sources, names) {
  const context = vm.createContext({});
  for (const declaration of sources.flatMap(topLevelDeclarations)) {
    try {
      vm.runInContext(declaration, context);
    } catch {
      // needs the page's browser globals; not one of the tables
    }
  }
  return names.map((name) => {
    const value = vm.runInContext(`typeof ${name} === "undefined" ? undefined : ${name}`, context);
    return Array.isArray(value) ? Object.fromEntries(value.map((v, i) => [i, v])) : value;
  });
}

// The scripts a page runs: the staged store's files when built, else the sources.
function pageScripts(storePaths, sourceFolders) {
  const staged = storePaths.map((p) => join(storeRoot, p)).filter(existsSync);
  if (staged.length) return staged;
  return sourceFolders
    .map((folder) => join(repo, folder))
    .filter(existsSync)
    .flatMap((dir) => readdirSync(dir).filter((f) => f.endsWith(".js")).map((f) => join(dir, f)));
}

const PAGE_MAPS = [
  ["Andar Bahar", ["Andarbahar/index.js"], ["page-parts/andar-bahar", "src/Andarbahar"],
    [["outerWheelMapping", PAGE_CONTRACT[0][1]], ["innerWheelMapping", PAGE_CONTRACT[1][1]]]],
  ["12-card wheel", ["circle/round_functionality.js", "circle/using_img.js"], ["src/circle"],
    [["a_map", PAGE_CONTRACT[2][1]], ["a_map2", PAGE_CONTRACT[3][1]]]],
  ["16-card wheel", ["SixteenCard/circle/round_functionality.js", "SixteenCard/circle/using_img.js"], ["src/SixteenCard/circle"],
    [["a_map", PAGE_CONTRACT[4][1]], ["a_map2", PAGE_CONTRACT[5][1]]]],
];

test("the page scripts' index maps match the drawn rings", async (t) => {
  for (const [name, storePaths, sourceFolders, maps] of PAGE_MAPS) {
    await t.test(name, (st) => {
      const sources = pageScripts(storePaths, sourceFolders).map((f) => readFileSync(f, "utf8"));
      const found = readMaps(sources, maps.map(([mapName]) => mapName));
      const missing = maps.filter((_, i) => found[i] === undefined).map(([mapName]) => mapName);
      if (missing.length === maps.length) return st.skip(`no script of the page defines ${missing.join(" or ")} yet`);
      assert.deepEqual(missing, [], "the page defines only some of the maps");
      maps.forEach(([mapName, expected], i) => assert.deepEqual({ ...found[i] }, expected, mapName));
    });
  }
});
