#!/usr/bin/env bash
# Runs one shell command the way the end-to-end tests need it: on a headless
# desktop of its own (scripts/lib/headless-desktop.sh: Xvfb, openbox, a
# throw-away home, a private network namespace and D-Bus session), with an
# unlocked keyring.
# Usage: tests/e2e/under-display.sh 'command'   (from the repository root)
set -euo pipefail
command=$1
root=$PWD

source "$root/scripts/lib/headless-desktop.sh"
use_throwaway_workdir e2e

run_on_private_desktop "$work" 1280x800 "echo -n e2e-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
$command"
