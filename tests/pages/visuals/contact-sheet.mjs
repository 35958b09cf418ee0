// Lays the screenshots the text checks left in test-artifacts/page-visuals/
// on one sheet: a row per page state, a column per screen size.
//
// Usage: node tests/pages/visuals/contact-sheet.mjs OUTPUT.png
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { ARTIFACTS, PAGES, SCREENS, screenName } from "./screens.mjs";

const output = process.argv[2];
if (!output) {
  console.error("usage: contact-sheet.mjs OUTPUT.png");
  process.exit(2);
}
const args = ["-background", "#333333", "-fill", "white", "-font", "DejaVu-Sans", "-pointsize", "14", "-geometry", "640x400+8+8", "-tile", `${SCREENS.length}x`];
let count = 0;
for (const description of PAGES) {
  for (const sheet of description.sheets) {
    for (const screen of SCREENS) {
      const file = join(ARTIFACTS, `${description.name}-${screenName(screen)}-${sheet.name}.png`);
      args.push("-label", `${description.name} ${sheet.name} ${screenName(screen)}`, existsSync(file) ? file : "xc:#550000");
      count += existsSync(file) ? 1 : 0;
    }
  }
}
execFileSync("/usr/bin/montage", [...args, output]);
console.log(`page contact sheet of ${count} screenshots: ${output}`);
