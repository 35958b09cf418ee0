#!/usr/bin/env bash
# Builds one libFuzzer target of the whole tree (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, BREVANTEL_FUZZ=ON) and runs it briefly over a
# copy of its seed corpus.
# Usage: scripts/fuzz-target.sh TARGET BINARY_UNDER_BUILD_DIR CORPUS_DIR MAX_LEN DEFAULT_SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1 binary=$2 corpus=$3 max_len=$4 seconds=${BREVANTEL_FUZZ_SECONDS:-$5}
build=${BREVANTEL_FUZZ_BUILD_DIR:-build-fuzz}
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DBREVANTEL_FUZZ=ON -DBREVANTEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target "$target"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$corpus"/* "$work/"
"$build/$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=30 "$work"
