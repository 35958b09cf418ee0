#!/usr/bin/env bash
# Long libFuzzer run of every fuzz target (clang, ASan + UBSan): each target
# for a fixed number of executions (default 10 million), two targets at a
# time at low priority, then one line of figures per target.
#   scripts/fuzz-long.sh [executions [target ...]]   run (every target by default)
#   scripts/fuzz-long.sh --report                      only the table of the last runs
# BREVANTEL_FUZZ_PARALLEL sets how many targets run at once (default 2). The
# bridge target's databases live under TMPDIR, /dev/shm here when it exists.
# Logs, corpora and findings (crash-*, leak-*, timeout-*) stay in
# build-fuzz-long/<target>/. The short runs of the test command build the
# same binaries (scripts/fuzz.sh, scripts/fuzz-target.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
report_only=false
if [ "${1:-}" = --report ]; then report_only=true; shift; fi
runs=${1:-10000000}
[ $# -gt 0 ] && shift
chosen=("$@")
parallel=${BREVANTEL_FUZZ_PARALLEL:-2}
out=build-fuzz-long
mkdir -p "$out"

if ! $report_only; then
# Build every target once (each build is followed by a one-second run).
BREVANTEL_FUZZ_SECONDS=1 bash scripts/fuzz-target.sh brevantel_bridge_fuzz native/src/fuzz/brevantel_bridge_fuzz \
  native/src/fuzz/corpus 4096 1 >"$out/build-bridge.log" 2>&1
BREVANTEL_FUZZ_SECONDS=1 bash scripts/fuzz-target.sh brevantel_permission_check_fuzz \
  native/config/fuzz/brevantel_permission_check_fuzz native/config/fuzz/corpus 1024 1 >"$out/build-permission.log" 2>&1
bash scripts/fuzz.sh 1 >"$out/build-assets.log" 2>&1
fi

# name binary seed-corpus max-len processes. The brotli target decodes up
# to 16 MB per input (twice) and the request target whole stored files; the
# bridge target waits for worker threads at every call. They run in
# libFuzzer's fork mode over several processes.
targets=(
  "bridge build-fuzz/native/src/fuzz/brevantel_bridge_fuzz native/src/fuzz/corpus 4096 6"
  "asset_request build-fuzz-assets/fuzz_asset_request build-fuzz-assets/corpus/request 4096 3"
  "brotli_stream build-fuzz-assets/fuzz_brotli_stream build-fuzz-assets/corpus/brotli 8192 5"
  "permission_check build-fuzz/native/config/fuzz/brevantel_permission_check_fuzz native/config/fuzz/corpus 1024 1"
)
if [ ${#chosen[@]} -gt 0 ]; then
  kept=()
  for entry in "${targets[@]}"; do
    for name in "${chosen[@]}"; do [ "${entry%% *}" = "$name" ] && kept+=("$entry"); done
  done
  targets=("${kept[@]}")
fi

run_one() {
  local name=$1 binary=$2 seeds=$3 max_len=$4 processes=$5
  local fork=()
  [ "$processes" -gt 1 ] && fork=(-fork="$processes")
  # Absolute paths: a target may change its working folder (the bridge's does).
  local dir="$PWD/$out/$name"
  rm -rf "$dir" && mkdir -p "$dir/corpus"
  cp "$seeds"/* "$dir/corpus/"
  local started=$SECONDS status=0
  TMPDIR=$fuzz_tmp nice -n 10 "$PWD/$binary" "${fork[@]}" -runs="$runs" -max_len="$max_len" -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" >"$dir/run.log" 2>&1 || status=$?
  echo "$((SECONDS - started))" >"$dir/seconds"
  echo "$status" >"$dir/status"
}

fuzz_tmp=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && fuzz_tmp=/dev/shm
if ! $report_only; then
  for ((i = 0; i < ${#targets[@]}; i += parallel)); do
    for ((j = i; j < i + parallel && j < ${#targets[@]}; j++)); do run_one ${targets[j]} & done
    wait
  done
fi

status=0
printf '| target | executions | seconds | exec/s | findings | state |\n|---|---|---|---|---|---|\n'
for entry in "${targets[@]}"; do
  set -- $entry
  dir="$out/$1"
  [ -f "$dir/run.log" ] || continue
  # One process prints its final stats; fork mode says how far it fuzzed. A
  # run still going shows its last progress line.
  executed=$(grep -oP 'stat::number_of_executed_units: \K[0-9]+|fuzzed for \K[0-9]+(?= iterations)' "$dir/run.log" | tail -1 || true)
  state=finished
  if [ -z "$executed" ]; then
    executed=$(grep -oP '^#\K[0-9]+' "$dir/run.log" | tail -1 || true)
    state=running
  fi
  executed=${executed:-0}
  if [ -f "$dir/seconds" ]; then
    seconds=$(cat "$dir/seconds")
  else
    seconds=$(($(date +%s) - $(stat -c %Y "$dir/corpus/..")))
  fi
  findings=$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  [ "$(cat "$dir/status" 2>/dev/null)" = 0 ] && [ "$findings" = 0 ] || status=1
  printf '| %s | %s | %s | %s | %s | %s |\n' "$1" "$executed" "$seconds" "$((executed / (seconds > 0 ? seconds : 1)))" \
    "$findings" "$state"
done
exit "$status"
