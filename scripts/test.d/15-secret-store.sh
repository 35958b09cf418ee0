#!/usr/bin/env bash
# The remembered-password commands against a real Secret Service: a private
# D-Bus session with an unlocked gnome-keyring in a throw-away home (its last
# tests lock the keyring through the Secret Service's Lock call, with no
# prompter to unlock it), then the same commands with no bus at all.
# Each run of the test program is stopped and failed after 300 s (a keyring
# call that never answers would otherwise hold the suite).
set -euo pipefail
cd "$(dirname "$0")/../.."
tests="$(pwd)/${BREVANTEL_BUILD_DIR:-build}/native/src/tests/brevantel_secret_store_tests"
limit=(timeout --kill-after=10 300)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"

env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
  XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config" \
  dbus-run-session -- bash -c '
    set -euo pipefail
    eval "$(printf "test-password" | gnome-keyring-daemon --unlock --components=secrets)"
    export GNOME_KEYRING_CONTROL
    status=0
    "${@:2}" "$1" --gtest_filter="SecretService.*" || status=$?
    # Locks the keyring for the rest of the session, so it runs last.
    "${@:2}" "$1" --gtest_filter="LockedSecretService.*" || status=$?
    # The daemon leaves with the private bus when the session ends.
    exit $status
  ' _ "$tests" "${limit[@]}"

env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" \
  "${limit[@]}" "$tests" --gtest_filter="NoSecretService.*"
