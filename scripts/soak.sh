#!/usr/bin/env bash
# Soak run: the real program (WebDriver test build) under Xvfb plays a busy
# counter's draws against the demo game server while faults are injected,
# then prints its table of figures and fails when one is off.
#   scripts/soak.sh --short          every fault kind once, a few minutes
#   scripts/soak.sh --minutes 60     the full run
# Figures and logs stay in test-artifacts/soak-<time>/ (or --out DIR).
# SOAK_PROGRAM names a test build to run instead of building one (a long run
# from a copy, so that builds in the checkout do not change it under the run).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BREVANTEL_BUILD_DIR:-build}
out=""
args=()
while (($#)); do
  case $1 in
    --out) out=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
out=${out:-$root/test-artifacts/soak-$(date -u +%Y%m%dT%H%M%S)}
mkdir -p "$out"
out=$(cd "$out" && pwd)

source "$root/scripts/lib/test-build.sh"
source "$root/scripts/lib/headless-desktop.sh"
if [ -z "${SOAK_PROGRAM:-}" ]; then
  build_test_program "$build_dir"
  SOAK_PROGRAM="$root/$build_dir/native/src/platform/gtk/brevantel_webdriver"
fi

use_throwaway_workdir soak

export BREVANTEL_E2E_PROGRAM=$SOAK_PROGRAM
export SOAK_OUT="$out"
soak_args=""
((${#args[@]})) && printf -v soak_args "%q " "${args[@]}"
run_on_private_desktop "$work" 1280x800 "
  echo -n soak-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  node tests/soak/soak.mjs --out \"\$SOAK_OUT\" $soak_args
" 2>&1 | tee "$out/soak.log"
exit "${PIPESTATUS[0]}"
