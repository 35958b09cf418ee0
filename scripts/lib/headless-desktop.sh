# Sourced by the scripts that run the program without a screen (end-to-end
# tests, host benchmarks, soak runs): an Xvfb display with openbox and a
# throw-away home, so nothing of the machine's user is touched.
#   start_headless_desktop WORK_DIR [WIDTHxHEIGHT]
# Exports DISPLAY, HOME and the XDG folders under WORK_DIR; appends the
# processes it starts to the caller's `pids` array (stop them in reverse).
# Scripts that run the program use run_on_private_desktop below.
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

# Runs a command on a headless desktop of its own (start_headless_desktop in
# WORK_DIR), inside a private D-Bus session. When allowed, the X server and
# its clients share a private network namespace with only loopback (the demo
# server can own the pages' fixed port 3000; a default route over loopback
# keeps WebKit's navigator.onLine true) and a private X socket folder: an X
# server started in another namespace cannot see this one's abstract socket,
# takes its display number for free and removes its socket file.
#   run_on_private_desktop WORK_DIR WIDTHxHEIGHT COMMAND_TEXT
run_on_private_desktop() {
  local work=$1 size=$2 command=$3
  if unshare -n -m true 2>/dev/null; then
    mkdir -p -m 1777 /tmp/.X11-unix
    unshare -n -m bash -c '
      set -euo pipefail
      ip link set lo up && ip route add default dev lo
      mount -t tmpfs -o mode=1777 brevantel-x11 /tmp/.X11-unix
      source "$1"
      pids=()
      trap '"'"'for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done'"'"' EXIT
      start_headless_desktop "$2" "$3"
      dbus-run-session -- bash -c "$4"' _ "${BASH_SOURCE[0]}" "$work" "$size" "$command"
  else
    start_headless_desktop "$work" "$size"
    dbus-run-session -- bash -c "$command"
  fi
}
