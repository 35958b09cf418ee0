#!/usr/bin/env bash
# GoogleTest suites of the native side, through CTest.
set -euo pipefail
cd "$(dirname "$0")/../.."
# Each test is stopped and failed after 300 s, as a test file is elsewhere.
ctest --test-dir "${BREVANTEL_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" --no-tests=error \
  --timeout 300
