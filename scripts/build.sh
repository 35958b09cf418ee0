#!/usr/bin/env bash
# Configures and builds the native side and the asset store into build/.
# Extra arguments go to the CMake configure step (for example -DBREVANTEL_API_BASE=...).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BREVANTEL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
