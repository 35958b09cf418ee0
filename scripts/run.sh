#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the terminal, starts the local
# demo game server and opens the terminal pointed at it. Ends both when the
# terminal's window closes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh

server_pid=
if [ -f demo-server/server.js ]; then
  node demo-server/server.js &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
fi

# The receipt program is looked up relative to the working directory.
cd "${BREVANTEL_BUILD_DIR:-build}/run"
exec_status=0
../native/src/brevantel || exec_status=$?
exit "$exec_status"
