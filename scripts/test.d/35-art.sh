#!/usr/bin/env bash
# Pictures, sounds and fonts: the staged store holds every file the pages
# load in its format and size, and the wheel pictures agree with the pages'
# spin tables. Leaves a contact sheet of every picture in test-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${BREVANTEL_BUILD_DIR:-build}
cmake --build "$build_dir" --target brevantel_art
if cmake --build "$build_dir" --target help | grep -q '^brevantel_stage'; then
  cmake --build "$build_dir" --target brevantel_stage
fi
node --test tests/art/
/usr/bin/python3 art/gen/contact_sheet.py art/catalogue.json "$build_dir/art" test-artifacts/art-contact-sheet.png
