#!/usr/bin/env bash
# Pictures, sounds and fonts: the staged store holds every file the pages
# load in its format and size, and the wheel pictures agree with the pages'
# spin tables. Leaves a contact sheet of every picture in test-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${BREVANTEL_BUILD_DIR:-build}
source scripts/lib/test-build.sh
locked_build "$build_dir" bash -c 'set -e
  cmake --build "$1" --target brevantel_art
  if cmake --build "$1" --target help | grep -q "^brevantel_stage"; then
    cmake --build "$1" --target brevantel_stage
  fi' _ "$build_dir"
node --test --test-timeout=300000 tests/art/
/usr/bin/python3 art/gen/contact_sheet.py art/catalogue.json "$build_dir/art" test-artifacts/art-contact-sheet.png
