#!/usr/bin/env bash
# Builds the asset store's libFuzzer targets with clang + ASan/UBSan into
# build-fuzz-assets/ and runs each for the given number of seconds (default 600).
#   scripts/fuzz.sh            long run, for a developer
#   scripts/fuzz.sh 20         short run, as the test command does
# Findings (crash-*, leak-*, timeout-*) are left in build-fuzz-assets/findings/.
# The folder is its own: the other fuzz targets build the whole tree in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build_dir=${BREVANTEL_FUZZ_ASSETS_BUILD_DIR:-build-fuzz-assets}

CC=clang CXX=clang++ cmake -S native/assets/fuzz -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"

corpus="$build_dir/corpus"
findings="$build_dir/findings"
mkdir -p "$corpus/request" "$corpus/brotli" "$findings"
cp -n native/assets/fuzz/corpus/request/* "$corpus/request/"
# Seed streams: a few small files compressed with the store's window size.
node -e '
const zlib = require("node:zlib"), fs = require("node:fs");
const texts = ["", "a", "<!DOCTYPE html><html>login</html>", "x".repeat(10000), require("node:crypto").randomBytes(5000)];
texts.forEach((t, i) => fs.writeFileSync(process.argv[1] + "/seed" + i,
  zlib.brotliCompressSync(Buffer.from(t), { params: { [zlib.constants.BROTLI_PARAM_LGWIN]: 22 } })));
' "$corpus/brotli"

status=0
run() {
  local target=$1 dir=$2
  echo "fuzz: $target for ${seconds}s"
  (cd "$findings" && "../$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
      -print_final_stats=1 "../corpus/$dir") >"$findings/$target.log" 2>&1 || {
    status=1
    echo "fuzz: $target found a problem; see $findings/$target.log"
    tail -40 "$findings/$target.log"
  }
  grep -E '^stat::number_of_executed_units' "$findings/$target.log" || true
}
run fuzz_asset_request request
run fuzz_brotli_stream brotli
exit "$status"
