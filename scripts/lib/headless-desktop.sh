# Sourced by the scripts that run the program without a screen (end-to-end
# tests, host benchmarks, soak runs): an Xvfb display with openbox and a
# throw-away home, so nothing of the machine's user is touched.
#   start_headless_desktop WORK_DIR [WIDTHxHEIGHT]
# Exports DISPLAY, HOME and the XDG folders under WORK_DIR; appends the
# processes it starts to the caller's `pids` array (stop them in reverse).
#   use_throwaway_workdir NAME
# Sets the caller's `work` (a fresh folder under /tmp) and an empty `pids`;
# at exit the processes in `pids` are stopped, last started first, and the
# folder is removed.

use_throwaway_workdir() {
  work=$(mktemp -d "/tmp/brevantel-$1.XXXXXX")
  pids=()
  trap stop_throwaway_workdir EXIT
}

stop_throwaway_workdir() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

start_headless_desktop() {
  local work=$1 size=${2:-1280x800}
  local display_file="$work/xvfb.display"
  # Xvfb picks a free display itself and writes its number.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$display_file" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  local _
  for _ in $(seq 200); do [ -s "$display_file" ] && break; sleep 0.05; done
  if [ ! -s "$display_file" ]; then
    echo "headless desktop: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=":$(head -1 "$display_file")" NO_AT_BRIDGE=1
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)

  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
  export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# Runs a command in a private network namespace with only loopback (when
# allowed), so the demo server can own the pages' fixed port 3000; a default
# route over loopback keeps WebKit's navigator.onLine true. Then inside a
# private D-Bus session.
#   run_in_private_network COMMAND_TEXT
run_in_private_network() {
  if unshare -n true 2>/dev/null; then
    unshare -n bash -c 'ip link set lo up && ip route add default dev lo && exec dbus-run-session -- bash -c "$1"' _ "$1"
  else
    dbus-run-session -- bash -c "$1"
  fi
}
