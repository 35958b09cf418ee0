#!/usr/bin/env bash
# Andar Bahar page and the shared game-page frame, in Debian's chromium
# against the demo game server and a stand-in of the shell bridge. Each test
# file starts its own demo server, and the store server (pages from the packed
# asset store) behind the harness's proxy, on free loopback ports.
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test --test-timeout=600000 --test-concurrency="${BREVANTEL_PAGE_CONCURRENCY:-2}" tests/pages/andar-*.test.mjs
