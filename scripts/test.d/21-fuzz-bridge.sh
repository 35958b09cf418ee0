#!/usr/bin/env bash
# Short libFuzzer run over the bridge's request decoding and dispatch, built
# by clang with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec bash scripts/fuzz-target.sh brevantel_bridge_fuzz native/src/fuzz/brevantel_bridge_fuzz \
  native/src/fuzz/corpus 4096 30
