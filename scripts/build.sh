#!/usr/bin/env bash
# Configures and builds the native side, the asset store, the tests and the
# benchmarks into build/. Extra arguments go to the CMake configure step (for
# example -DBREVANTEL_API_BASE=...). Without them an existing build folder is
# not configured again: the build re-runs CMake itself when a CMake file
# changed.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BREVANTEL_BUILD_DIR:-build}
if [ "$#" -gt 0 ] || [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja "$@"
fi
cmake --build "$build_dir" --parallel "$(nproc)"
