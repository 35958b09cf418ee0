#!/usr/bin/env bash
# Short libFuzzer run over the bridge's request decoding and dispatch, built
# by clang with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BREVANTEL_FUZZ_BUILD_DIR:-build-fuzz}
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DBREVANTEL_FUZZ=ON -DBREVANTEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target brevantel_bridge_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp native/src/fuzz/corpus/* "$work/"
"$build/native/src/fuzz/brevantel_bridge_fuzz" -max_total_time="${BREVANTEL_FUZZ_SECONDS:-30}" \
  -max_len=4096 -timeout=30 "$work"
