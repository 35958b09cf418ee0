#!/usr/bin/env bash
# End-to-end tests of the real program: the WebDriver test build under Xvfb
# with openbox, a private D-Bus session and an unlocked keyring. Starts what it
# needs and stops it again.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build_dir=${BREVANTEL_BUILD_DIR:-build}

source "$root/scripts/lib/test-build.sh"
build_test_program "$build_dir"

work=$(mktemp -d /tmp/brevantel-e2e.XXXXXX)
pids=()
stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT

source "$root/scripts/lib/headless-desktop.sh"
start_headless_desktop "$work"
mkdir -p "$root/test-artifacts"

export BREVANTEL_E2E_PROGRAM="$root/$build_dir/native/src/platform/gtk/brevantel_webdriver"
export BREVANTEL_E2E_NORMAL_PROGRAM="$root/$build_dir/native/src/brevantel"
export BREVANTEL_E2E_ARTIFACTS="$root/test-artifacts"
# BREVANTEL_E2E_TESTS: the test files to run (all of tests/e2e/ by default).
export BREVANTEL_E2E_TESTS="${BREVANTEL_E2E_TESTS:-tests/e2e/}"
run_tests='
  echo -n e2e-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  node --test --test-concurrency=1 $BREVANTEL_E2E_TESTS
'
# The scenarios run the demo game server on the pages' fixed address
# 127.0.0.1:3000, in a private network namespace when allowed.
run_in_private_network "$run_tests"
