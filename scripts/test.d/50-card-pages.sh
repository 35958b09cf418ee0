#!/usr/bin/env bash
# The two Lucky Card pages (12 and 16 cards): board, bid, round loop, wheel,
# strip and receipts, each case on both editions, in Debian's chromium
# against the demo game server and a stand-in of the shell bridge.
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test --test-timeout=600000 --test-concurrency="${BREVANTEL_PAGE_CONCURRENCY:-2}" tests/pages/card-*.test.mjs
