#!/usr/bin/env bash
# Installs everything the terminal needs to build, run and test on Debian 12.
# Safe to run again: packages already present are skipped, npm ci only runs
# when the lockfile changed since the last install.
set -euo pipefail
cd "$(dirname "$0")/.."

# One package a line; each part of the project adds its own.
packages=(
  # native build
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libbrotli-dev libsqlite3-dev libssl-dev nlohmann-json3-dev libasio-dev
  libsecret-1-dev libgtk-3-dev libwebkit2gtk-4.1-dev libegl-dev libgles-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # pages, demo server, page tests
  nodejs chromium
  # the web view's media elements: WebKit looks for the WebVTT encoder and
  # the fake video sink in the "bad" set of GStreamer plugins
  gstreamer1.0-plugins-bad
  # end-to-end tests of the real program
  xvfb xauth openbox webkit2gtk-driver dbus dbus-x11 gnome-keyring
  x11-utils imagemagick libsecret-tools iproute2 xdotool
  # art, sounds and fonts
  librsvg2-bin lame sox python3 python3-fonttools woff2 fonts-dseg fonts-dejavu-core icnsutils
  # the report panel's history icons (cross, printer) are colour emoji
  fonts-noto-color-emoji
)

# Skips the query when dpkg's database has not changed since a check found
# this same list installed (npm ci replaces node_modules, and the stamp with it).
checked=node_modules/.debian-packages-checked
if [ -f "$checked" ] && [ "$checked" -nt /var/lib/dpkg/status ] &&
  [ "$(cat "$checked")" = "${packages[*]}" ] && cmp -s package-lock.json node_modules/.lock-installed; then
  exit 0
fi

# One query for all: a package dpkg does not know is simply not listed.
installed=" $(dpkg-query -W -f='${db:Status-Abbrev}${Package} ' "${packages[@]}" 2>/dev/null | grep -o 'ii *[^ ]*' | sed 's/^ii *//' | tr '\n' ' ') " || true
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *" $p "* ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

stamp=node_modules/.lock-installed
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi
echo "${packages[*]}" >"$checked"
