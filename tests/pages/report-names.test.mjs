// The panel's script shares the page's global scope with the game scripts:
// a top-level name declared by both would throw (const, let, class) or
// silently replace the game's own function. Checked on the staged pages.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { REPORT_PAGES } from "./report-fixture.mjs";

const storeRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../build/store-root");

// Names declared at the start of a line, where these files keep their
// top-level declarations.
function topLevelNames(file) {
  const text = fs.readFileSync(file, "utf8");
  return new Set(Array.from(text.matchAll(/^(?:const|let|var|class|(?:async\s+)?function\*?)\s+([A-Za-z_$][\w$]*)/gm), (m) => m[1]));
}

function pageScripts(pagePath) {
  const html = fs.readFileSync(path.join(storeRoot, pagePath), "utf8");
  const folder = path.posix.dirname(pagePath);
  return Array.from(html.matchAll(/<script[^>]*\ssrc="([^"]+)"/g), (m) => path.posix.resolve(folder, m[1]));
}

for (const row of REPORT_PAGES) {
  test(`${row.name}: the report panel's script declares no top-level name of the page's other scripts`, () => {
    const scripts = pageScripts(row.path);
    const report = scripts.find((s) => s.endsWith("/Report.js"));
    assert.ok(report, "the page loads its Report.js");
    const panelNames = topLevelNames(path.join(storeRoot, report));
    const clashes = [];
    for (const script of scripts.filter((s) => s !== report)) {
      for (const name of topLevelNames(path.join(storeRoot, script))) {
        if (panelNames.has(name) && !(row.panelDeclares ?? []).includes(name)) clashes.push(`${name} (${script})`);
      }
    }
    assert.deepEqual(clashes, []);
  });
}
