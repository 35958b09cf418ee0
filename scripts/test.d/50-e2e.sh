#!/usr/bin/env bash
# End-to-end tests of the real program: the WebDriver test build under Xvfb
# with openbox, a private D-Bus session and an unlocked keyring
# (tests/e2e/under-display.sh), then a short render stress that fails on any
# crash of the page process.
# BREVANTEL_E2E_TESTS: the test files to run (all of tests/e2e/ by default;
# the render stress runs only with all of them).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build_dir=${BREVANTEL_BUILD_DIR:-build}

source "$root/scripts/lib/test-build.sh"
build_test_program "$build_dir"
mkdir -p "$root/test-artifacts"

export BREVANTEL_E2E_PROGRAM="$root/$build_dir/native/src/platform/gtk/brevantel_webdriver"
export BREVANTEL_E2E_NORMAL_PROGRAM="$root/$build_dir/native/src/brevantel"
export BREVANTEL_E2E_ARTIFACTS="$root/test-artifacts"
tests/e2e/under-display.sh "node --test --test-timeout=300000 --test-concurrency=1 ${BREVANTEL_E2E_TESTS:-tests/e2e/}"
if [ -z "${BREVANTEL_E2E_TESTS:-}" ]; then
  scripts/stress-render.sh "${BREVANTEL_STRESS_RUNS:-5}"
fi
