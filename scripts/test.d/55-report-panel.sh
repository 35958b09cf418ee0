#!/usr/bin/env bash
# The report panel of the game pages (history, claims, cancels, reprints,
# daily report, results, point log and their receipts), in Debian's chromium
# against the demo game server and a stand-in of the shell bridge.
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test --test-timeout=600000 --test-concurrency="${BREVANTEL_PAGE_CONCURRENCY:-2}" tests/pages/report-*.test.mjs
