#!/usr/bin/env bash
# Runs one shell command the way the end-to-end tests need it: on a headless
# desktop (scripts/lib/headless-desktop.sh: Xvfb, openbox, a throw-away home),
# in a private network namespace and D-Bus session, with an unlocked keyring.
# Usage: tests/e2e/under-display.sh 'command'   (from the repository root)
set -euo pipefail
command=$1
root=$PWD

source "$root/scripts/lib/headless-desktop.sh"
use_throwaway_workdir e2e

start_headless_desktop "$work"
run_in_private_network "echo -n e2e-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
$command"
