#!/usr/bin/env bash
# Page tests: Chromium (Debian's /usr/bin/chromium, headless) driven by
# playwright-core, pages served from the packed asset store by the test-only
# store server, calls answered by the demo game server. See tests/pages/README.md.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${BREVANTEL_BUILD_DIR:-build}
store_server="$build_dir/tests/store_server/brevantel_store_server"

if [ ! -x "$store_server" ]; then
  echo "40-pages: $store_server is missing: run scripts/build.sh" >&2
  exit 1
fi
# The .js files here use the shared harness; other suites run their own files.
node --test --test-timeout=600000 --test-concurrency="${BREVANTEL_PAGE_CONCURRENCY:-4}" tests/pages/*.test.js
