#!/usr/bin/env bash
# Times to the terminal's window, all measured in one run on a headless
# desktop: a cold scripts/run.sh (a fresh build folder; the packages already
# installed), warm scripts/run.sh runs with nothing changed, and the built
# program started alone with the demo server already listening. The window
# counts as reached when it is mapped (xdotool sees it visible).
# Usage: tests/bench/start-times.sh [ROUNDS] [OUT_DIR]
#   ROUNDS warm and alone rounds, taken in turn (default 5); OUT_DIR keeps each
#   run's output (default test-artifacts/start-times). Prints a Markdown table.
#   BREVANTEL_START_TIMES_BUILD=DIR takes a built folder instead and skips
#   the cold run.
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-5}
out=$(realpath -m "${2:-test-artifacts/start-times}")

if [ -z "${BREVANTEL_START_TIMES_INSIDE:-}" ]; then
  mkdir -p "$out"
  export BREVANTEL_START_TIMES_INSIDE=1
  exec tests/e2e/under-display.sh "bash tests/bench/start-times.sh $rounds '$out'"
fi

given_build=${BREVANTEL_START_TIMES_BUILD:-}
build=${given_build:-$(mktemp -d /tmp/brevantel-start-times.XXXXXX)}
server_pid=
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  [ -n "$given_build" ] || rm -rf "$build"
}
trap cleanup EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the command, waits (at most LIMIT seconds) until the window is
# mapped, prints the milliseconds it took, then closes the window with
# SIGTERM and waits for the command to end.
time_to_window() {
  local limit=$1 log=$2
  shift 2
  local start window="" pid
  start=$(now_ms)
  "$@" >"$log" 2>&1 &
  pid=$!
  while [ -z "$window" ]; do
    window=$(xdotool search --onlyvisible --name '^Brevantel$' 2>/dev/null | head -1) || true
    if [ -z "$window" ]; then
      kill -0 "$pid" 2>/dev/null || { echo "start-times: ended before its window: $log" >&2; return 1; }
      (($(now_ms) - start < limit * 1000)) || { echo "start-times: no window within $limit s: $log" >&2; return 1; }
      sleep 0.02
    fi
  done
  echo $(($(now_ms) - start))
  kill -TERM "$(xdotool getwindowpid "$window")"
  timeout 30 tail --pid="$pid" -f /dev/null || { echo "start-times: did not end after SIGTERM: $log" >&2; return 1; }
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
export BREVANTEL_BUILD_DIR=$build
cold="not measured"
if [ -z "$given_build" ]; then
  cold=$(time_to_window 3600 "$out/cold-run.log" bash scripts/run.sh)
  cp "$build/run.log" "$out/cold-run.tools.log"
fi

warm=() alone=()
for round in $(seq "$rounds"); do
  warm+=("$(time_to_window 120 "$out/warm-run-$round.log" bash scripts/run.sh)")
  cp "$build/run.log" "$out/warm-run-$round.tools.log"
  node demo-server/server.js >"$out/alone-server-$round.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 200); do (exec 3<>/dev/tcp/127.0.0.1/3000) 2>/dev/null && break; sleep 0.05; done
  alone+=("$(cd "$build/run" && time_to_window 120 "$out/alone-$round.log" ../native/src/brevantel)")
  kill "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  server_pid=
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# A warm run must not configure, stage, pack, compile or link anything.
if grep -E '^\[[0-9]+/[0-9]+\] ' "$out"/warm-run-*.tools.log | grep -v 'Re-checking globbed directories'; then
  echo "start-times: a warm run rebuilt something (lines above)" >&2
  exit 1
fi

warm_median=$(printf '%s\n' "${warm[@]}" | median)
alone_median=$(printf '%s\n' "${alone[@]}" | median)
cat <<EOF
| measure (time until the window is mapped) | ms |
|---|---|
| cold \`scripts/run.sh\` (fresh build folder) | $cold |
| warm \`scripts/run.sh\`, nothing changed (median of $rounds: ${warm[*]}) | $warm_median |
| the built program alone, demo server already up (median of $rounds: ${alone[*]}) | $alone_median |
| warm run / program alone | $(awk -v w="$warm_median" -v a="$alone_median" 'BEGIN { printf "%.2f", w / a }') |

Load average (1, 5, 15 min) before: $load_before; after: $load_after. Logs in $out.
EOF
