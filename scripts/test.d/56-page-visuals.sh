#!/usr/bin/env bash
# What the operator sees on the game pages at the counter's screen sizes
# (1366x768, 1280x800, 1920x1080): every listed text readable (contrast of
# 4.5:1 against the pixels under it) and unclipped, every close cross closing
# its box from its centre, painted figures legible and frames holding their
# parts. Leaves test-artifacts/page-contact-sheet.png, the pages' states at
# the three sizes, also when a check fails.
# Each file checks a page at three sizes. The pages can be checked side by
# side, one lane per page (BREVANTEL_VISUAL_LANES, default 1: beside the other
# suites more lanes only add load), each lane running its files
# BREVANTEL_PAGE_CONCURRENCY at a time.
set -uo pipefail
cd "$(dirname "$0")/../.."
build_dir=${BREVANTEL_BUILD_DIR:-build}
if [ ! -x "$build_dir/tests/store_server/brevantel_store_server" ]; then
  echo "56-page-visuals: the store server is missing: run scripts/build.sh" >&2
  exit 1
fi
rm -rf test-artifacts/page-visuals
mkdir -p test-artifacts/page-visuals
pages=$(node --input-type=module -e 'const { PAGES } = await import("./tests/pages/visuals/screens.mjs"); console.log(PAGES.map((p) => p.name).join(" "))') || exit 1
lanes=${BREVANTEL_VISUAL_LANES:-1}

# A lane's output is printed whole when it ends, under a lock.
check_page() {
  local log="test-artifacts/page-visuals/$1.log" status
  VISUAL_PAGES="^$1\$" node --test --test-timeout=600000 --test-concurrency="${BREVANTEL_PAGE_CONCURRENCY:-2}" \
    tests/pages/visuals/ >"$log" 2>&1
  status=$?
  {
    flock 9
    echo "=== page $1"
    cat "$log"
    echo "=== page $1: $( ((status == 0)) && echo passed || echo "FAILED (exit code $status)")"
  } 9>test-artifacts/page-visuals/.print-lock
  return $status
}
export -f check_page
# xargs answers 123 when any lane failed.
printf '%s\n' $pages | xargs -P "$lanes" -I{} bash -c 'check_page "$1"' _ {}
status=$?
node tests/pages/visuals/contact-sheet.mjs test-artifacts/page-contact-sheet.png || status=1
exit $status
