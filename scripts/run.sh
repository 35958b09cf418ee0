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
  # The login page asks for the server's version at once: wait until it answers.
  for _ in $(seq 50); do
    node -e 'fetch("http://127.0.0.1:" + (process.env.PORT || 3000) + "/").then((r) => process.exit(r.ok ? 0 : 1), () => process.exit(1))' && break
    kill -0 "$server_pid" 2>/dev/null || { echo "run: the demo game server did not start" >&2; exit 1; }
    sleep 0.2
  done
fi

# The receipt program is looked up relative to the working directory. Without
# a printer the stand-in writes each receipt to build/run/receipts.log; a
# counter's own program placed there first is kept.
run_dir="${BREVANTEL_BUILD_DIR:-build}/run"
mkdir -p "$run_dir/resources"
[ -e "$run_dir/resources/andarBaharPrint.exe" ] ||
  install -m 755 tools/receipt-stand-in/andarBaharPrint.exe "$run_dir/resources/andarBaharPrint.exe"
cd "$run_dir"
exec_status=0
../native/src/brevantel || exec_status=$?
exit "$exec_status"
