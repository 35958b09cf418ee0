#!/usr/bin/env bash
# GoogleTest suites of the native side, through CTest.
set -euo pipefail
cd "$(dirname "$0")/../.."
ctest --test-dir "${BREVANTEL_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" --no-tests=error
