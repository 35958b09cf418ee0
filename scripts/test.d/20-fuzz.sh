#!/usr/bin/env bash
# A short libFuzzer run over the asset store's request paths and brotli
# streams (clang, ASan + UBSan). scripts/fuzz.sh without an argument runs long.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec bash scripts/fuzz.sh "${BREVANTEL_FUZZ_SECONDS:-20}"
