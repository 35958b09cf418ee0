#!/usr/bin/env bash
# What the operator sees on the game pages at the counter's screen sizes
# (1366x768, 1280x800, 1920x1080): every listed text readable (contrast of
# 4.5:1 against the pixels under it) and unclipped, every close cross closing
# its box from its centre. Leaves test-artifacts/page-contact-sheet.png, the
# pages' states at the three sizes, also when a check fails. Each file checks
# every page at three sizes, which takes over ten minutes on a busy machine:
# hence the longer limit per file.
set -uo pipefail
cd "$(dirname "$0")/../.."
build_dir=${BREVANTEL_BUILD_DIR:-build}
if [ ! -x "$build_dir/tests/store_server/brevantel_store_server" ]; then
  echo "56-page-visuals: the store server is missing: run scripts/build.sh" >&2
  exit 1
fi
rm -rf test-artifacts/page-visuals
node --test --test-timeout=1500000 --test-concurrency="${BREVANTEL_PAGE_CONCURRENCY:-2}" tests/pages/visuals/
status=$?
node tests/pages/visuals/contact-sheet.mjs test-artifacts/page-contact-sheet.png || status=1
exit $status
