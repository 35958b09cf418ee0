#!/usr/bin/env bash
# What the operator sees on the game pages at the counter's screen sizes
# (1366x768, 1280x800, 1920x1080): every listed text readable (contrast of
# 4.5:1 against the pixels under it) and unclipped, every close cross closing
# its box from its centre, painted figures legible and frames holding their
# parts. Leaves test-artifacts/page-contact-sheet.png, the pages' states at
# the three sizes, also when a check fails.
# Each file checks a page at three sizes; the pages run one after another
# (VISUAL_PAGES), which keeps each file's run under its time limit, and the
# files of a page BREVANTEL_PAGE_CONCURRENCY at a time.
set -uo pipefail
cd "$(dirname "$0")/../.."
build_dir=${BREVANTEL_BUILD_DIR:-build}
# A missing input would only make the checks skip: fail with what makes it.
if [ ! -x "$build_dir/tests/store_server/brevantel_store_server" ]; then
  echo "56-page-visuals: the store server is missing: run scripts/build.sh" >&2
  exit 1
fi
if [ ! -f "$build_dir/art-work/painted-labels.json" ]; then
  echo "56-page-visuals: $build_dir/art-work/painted-labels.json is missing: run cmake --build $build_dir --target brevantel_art" >&2
  exit 1
fi
# The contact sheet is laid out of this run's screenshots only.
rm -rf test-artifacts/page-visuals
mkdir -p test-artifacts/page-visuals
pages=$(node --input-type=module -e 'const { PAGES } = await import("./tests/pages/visuals/screens.mjs"); console.log(PAGES.map((p) => p.name).join(" "))') || exit 1

status=0
for page in $pages; do
  echo "=== page $page"
  VISUAL_PAGES="^$page\$" node --test --test-timeout=600000 --test-concurrency="${BREVANTEL_PAGE_CONCURRENCY:-2}" \
    tests/pages/visuals/ || status=1
done
node tests/pages/visuals/contact-sheet.mjs test-artifacts/page-contact-sheet.png || status=1
exit $status
