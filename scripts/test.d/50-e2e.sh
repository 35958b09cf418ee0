#!/usr/bin/env bash
# End-to-end tests of the real program: the WebDriver test build under Xvfb
# with openbox, a private D-Bus session and an unlocked keyring
# (tests/e2e/under-display.sh), then a short render stress that fails on any
# crash of the page process. The test files are shared out among lanes, each
# on a desktop and in a network namespace of its own, beside the stress.
# BREVANTEL_E2E_TESTS: the test files to run (all of tests/e2e/ by default;
# the render stress runs only with all of them).
# BREVANTEL_E2E_LANES: desktops side by side (default: from the cores).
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

cores=$(nproc)
lanes=${BREVANTEL_E2E_LANES:-$((cores >= 4 ? 2 : 1))}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

pids=()
for ((lane = 1; lane <= lanes; lane++)); do
  tests/e2e/under-display.sh "node --test --test-timeout=600000 --test-concurrency=1 --test-shard=$lane/$lanes ${BREVANTEL_E2E_TESTS:-tests/e2e/}" \
    >"$logs/lane-$lane.log" 2>&1 &
  pids+=($!)
done
if [ -z "${BREVANTEL_E2E_TESTS:-}" ]; then
  scripts/stress-render.sh "${BREVANTEL_STRESS_RUNS:-5}" >"$logs/stress.log" 2>&1 &
  pids+=($!)
fi

status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for log in "$logs"/lane-*.log "$logs"/stress.log; do
  [ -e "$log" ] || continue
  echo "--- $(basename "$log" .log)"
  cat "$log"
done
exit $status
