#!/usr/bin/env bash
# Runs one shell command the way the end-to-end tests need it: on a headless
# desktop (scripts/lib/headless-desktop.sh: Xvfb, openbox, a throw-away home),
# in a private network namespace and D-Bus session, with an unlocked keyring.
# Usage: tests/e2e/under-display.sh 'command'   (from the repository root)
set -euo pipefail
command=$1
root=$PWD

work=$(mktemp -d /tmp/brevantel-e2e.XXXXXX)
pids=()
stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT

source "$root/scripts/lib/headless-desktop.sh"
start_headless_desktop "$work"
run_in_private_network "echo -n e2e-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
$command"
