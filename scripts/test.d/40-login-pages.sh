#!/usr/bin/env bash
# Login page and the shared window script, in Debian's chromium through the
# page harness: pages from the packed asset store, the demo game server, a
# stand-in of the shell bridge. Needs scripts/build.sh first (store server).
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test --test-timeout=600000 --test-concurrency="${BREVANTEL_PAGE_CONCURRENCY:-2}" tests/pages/login*.test.mjs
