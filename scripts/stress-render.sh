#!/usr/bin/env bash
# Render stress of the real program: N runs of the WebDriver test build under
# Xvfb + openbox, each logging in, staking on the Andar Bahar page and letting
# a draw spin; fails when any run's page process crashed.
# Usage: scripts/stress-render.sh [N]   (default 5)
# BREVANTEL_E2E_PROGRAM names another test build to stress (for a before/after
# comparison); by default the one in the build folder is built and used.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
build_dir=${BREVANTEL_BUILD_DIR:-build}
if [ -z "${BREVANTEL_E2E_PROGRAM:-}" ]; then
  source scripts/lib/test-build.sh
  build_test_program "$build_dir" >/dev/null
  export BREVANTEL_E2E_PROGRAM="$PWD/$build_dir/native/src/platform/gtk/brevantel_webdriver"
fi
tests/e2e/under-display.sh "node tests/e2e/stress-render.mjs $runs"
