#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the terminal (the program and its
# pages only; scripts/build.sh builds the tests too), starts the local demo
# game server and opens the terminal pointed at it. Ends both when the
# terminal's window closes. Prints one line per step; the tools' own output
# goes to a log that is shown when a step fails.
# BREVANTEL_BUILD_DIR names the build folder (default build/, a relative
# path taken from the clone's top); nothing else is read from the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
# Absolute, so that it still names the folder after the cd into the run folder.
build_dir=$(realpath -m -- "${BREVANTEL_BUILD_DIR:-build}")
log="$build_dir/run.log"
mkdir -p "$build_dir"
: >"$log"

step() { echo "run: $*"; }
# Runs a command with its output in the log; on failure shows the log's end.
quietly() {
  "$@" >>"$log" 2>&1 && return 0
  echo "run: failed; the last lines of $log:" >&2
  tail -n 60 "$log" >&2
  exit 1
}

server_pid=
stop_server() { [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true; }
trap stop_server EXIT
# The default build's pages call 127.0.0.1:3000 with the token demo-token:
# both are given, so a PORT or BREVANTEL_SOCKET_TOKEN in the environment
# cannot move the server away from them.
port=3000
start_server() {
  [ -z "$server_pid" ] && [ -f demo-server/server.js ] || return 0
  step "starting the demo game server on 127.0.0.1:$port"
  node demo-server/server.js --port "$port" --token demo-token >>"$log" 2>&1 &
  server_pid=$!
}

# Node takes a few seconds to start the server: where its packages are
# already in place it starts first, so it listens by the time the window opens.
if command -v node >/dev/null && cmp -s package-lock.json node_modules/.lock-installed; then
  start_server
fi
step "checking the Debian and npm packages"
quietly bash scripts/setup.sh
start_server

if [ ! -f "$build_dir/build.ninja" ]; then
  step "configuring the build (first run only)"
  quietly cmake -S . -B "$build_dir" -G Ninja
fi
step "building the program and its pages, pictures and sounds"
quietly cmake --build "$build_dir" --parallel "$(nproc)" --target brevantel

if [ -n "$server_pid" ]; then
  # The login page asks for the server's version at once: wait until it listens.
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  # Another program on the port would answer in its place.
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "run: the demo game server stopped (is port $port taken?); the last lines of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
fi

# The receipt program is looked up relative to the working directory. Without
# a printer the stand-in writes each receipt to build/run/receipts.log; a
# counter's own program placed there first is kept.
run_dir="$build_dir/run"
mkdir -p "$run_dir/resources"
[ -e "$run_dir/resources/andarBaharPrint.exe" ] ||
  install -m 755 tools/receipt-stand-in/andarBaharPrint.exe "$run_dir/resources/andarBaharPrint.exe"
step "starting the terminal (close its window or press Ctrl+C to stop)"
cd "$run_dir"
exec_status=0
"$build_dir/native/src/brevantel" || exec_status=$?
exit "$exec_status"
