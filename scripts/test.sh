#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test.
# Each suite is one script in scripts/test.d. After the build the suites run
# side by side: each starts its own servers on free ports, and those that need
# a display their own X server in a network namespace of its own. Suites that
# share a build folder run one after another in one lane. Every suite runs
# under a time limit; its output goes to a log printed whole when it ends. The
# end lists every suite with its result and wall time; the exit code says
# whether any failed.
#   BREVANTEL_TEST_JOBS        suites at a time (default: from the cores)
#   BREVANTEL_SUITE_TIME_LIMIT seconds a suite may run (default 2400)
#   BREVANTEL_TEST_LOGS        folder of the suites' logs (default test-artifacts/suites)
#   BREVANTEL_TEST_SUITES      names of the suites to run (default: all)
set -uo pipefail
cd "$(dirname "$0")/.."
run_started=$SECONDS
bash scripts/setup.sh || exit 1
bash scripts/build.sh || exit 1
# Built here once: the suites that drive the real program then find it built.
source scripts/lib/test-build.sh
build_test_program "${BREVANTEL_BUILD_DIR:-build}" >/dev/null || exit 1
built_at=$SECONDS

cores=$(nproc)
# Most suites wait on clocks and browsers, yet a page that loads slowly under
# a busy processor fails its time limit: a suite per two cores (one more
# made page loads and draws time out at a load of 40 on 8 cores), each page
# suite running one file at a time per four cores.
jobs=${BREVANTEL_TEST_JOBS:-$((cores / 2 > 2 ? cores / 2 : 2))}
time_limit=${BREVANTEL_SUITE_TIME_LIMIT:-2400}
logs=${BREVANTEL_TEST_LOGS:-test-artifacts/suites}
rm -rf "$logs"
mkdir -p "$logs"
export BREVANTEL_PAGE_CONCURRENCY=${BREVANTEL_PAGE_CONCURRENCY:-$((cores / 4 > 1 ? cores / 4 : 1))}

# Suites sharing a build folder: one lane, in this order.
shared_lanes=("21-fuzz-bridge 22-fuzz-permission-check")
# The longest suites start first, so that the run ends on short ones.
longest_first=(56-page-visuals 55-soak 50-e2e 50-andar-pages 50-card-pages 40-login-pages 21-fuzz-bridge 55-report-panel 20-fuzz 10-native)

chosen() { [ -e "scripts/test.d/$1.sh" ] && [[ -z ${BREVANTEL_TEST_SUITES:-} || " $BREVANTEL_TEST_SUITES " == *" $1 "* ]]; }
lanes=()
in_a_lane() { [[ " ${lanes[*]} " == *" $1 "* ]]; }
add_lane() {
  local suite lane=()
  for suite in $1; do
    chosen "$suite" && ! in_a_lane "$suite" && lane+=("$suite")
  done
  ((${#lane[@]})) && lanes+=("${lane[*]}")
  return 0
}
for suite in "${longest_first[@]}"; do
  shared=$suite
  for lane in "${shared_lanes[@]}"; do [[ " $lane " == *" $suite "* ]] && shared=$lane; done
  add_lane "$shared"
done
for lane in "${shared_lanes[@]}"; do add_lane "$lane"; done
for script in scripts/test.d/*.sh; do
  [ -e "$script" ] && add_lane "$(basename "$script" .sh)"
done

# Runs one suite under its time limit (timeout ends the suite's whole
# process group); prints its log whole, under a lock, when it ends.
run_suite() {
  local suite=$1 log="$logs/$1.log" started=$SECONDS status
  timeout --kill-after=30 "$time_limit" bash "scripts/test.d/$suite.sh" >"$log" 2>&1 </dev/null
  status=$?
  local seconds=$((SECONDS - started)) result=passed
  if ((status == 124 || status == 137)); then
    result="FAILED (stopped at its time limit of $time_limit s)"
  elif ((status != 0)); then
    result="FAILED (exit code $status)"
  fi
  echo "$suite|$result|$seconds" >"$logs/$suite.result"
  {
    flock 9
    echo "=== test suite: $suite"
    cat "$log"
    echo "=== $suite: $result, $seconds s"
  } 9>"$logs/.print-lock"
}

run_lane() {
  local suite
  for suite in $1; do run_suite "$suite"; done
}

running=0
for lane in "${lanes[@]}"; do
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
  run_lane "$lane" &
  running=$((running + 1))
done
wait

echo
echo "=== wall time per suite ($jobs suites at a time, $cores cores)"
failed=()
for script in scripts/test.d/*.sh; do
  suite=$(basename "$script" .sh)
  chosen "$suite" || continue
  if [ -e "$logs/$suite.result" ]; then
    IFS='|' read -r _ result seconds <"$logs/$suite.result"
  else
    result="FAILED (did not run)" seconds=0
  fi
  printf '%-28s %6d s  %s\n' "$suite" "$seconds" "$result"
  [ "$result" = passed ] || failed+=("$suite")
done
printf '%-28s %6d s\n' "set-up and build" "$((built_at - run_started))"
printf '%-28s %6d s\n' "whole run" "$((SECONDS - run_started))"
if ((${#failed[@]})); then
  echo "failed suites: ${failed[*]}"
  exit 1
fi
echo "all test suites passed"
