#!/usr/bin/env bash
# End-to-end tests of the real program: the WebDriver test build under Xvfb
# with openbox, a private D-Bus session and an unlocked keyring. Starts what it
# needs and stops it again.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build_dir=${BREVANTEL_BUILD_DIR:-build}

# The test build of the program (brevantel_webdriver), beside the normal one
# in the same build folder, so the pages and the store are built only once.
cmake -S . -B "$build_dir" -G Ninja -DBREVANTEL_WEBDRIVER=ON >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target brevantel_webdriver brevantel
if [ ! -x "$build_dir/native/src/platform/gtk/brevantel_webdriver" ]; then
  echo "e2e: the test build brevantel_webdriver was not built" >&2
  exit 1
fi

work=$(mktemp -d /tmp/brevantel-e2e.XXXXXX)
pids=()
stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT

# A display number nobody uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
export DISPLAY=":$display"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

# A throw-away home, so nothing of the machine's user is touched.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p "$root/test-artifacts"

export BREVANTEL_E2E_PROGRAM="$root/$build_dir/native/src/platform/gtk/brevantel_webdriver"
export BREVANTEL_E2E_NORMAL_PROGRAM="$root/$build_dir/native/src/brevantel"
export NO_AT_BRIDGE=1
export BREVANTEL_E2E_ARTIFACTS="$root/test-artifacts"
run_tests='
  echo -n e2e-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  node --test --test-concurrency=1 tests/e2e/
'
# The scenarios run the demo game server on the pages' fixed address
# 127.0.0.1:3000; a private network namespace (when allowed) keeps that port
# apart from whatever else runs on the machine.
if unshare -n true 2>/dev/null; then
  unshare -n bash -c 'ip link set lo up && exec dbus-run-session -- bash -c "$1"' _ "$run_tests"
else
  dbus-run-session -- bash -c "$run_tests"
fi
