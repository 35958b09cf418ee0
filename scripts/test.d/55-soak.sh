#!/usr/bin/env bash
# Short soak run of the real program (part of the end-to-end step): every
# fault kind once over a few draws; see scripts/soak.sh. The receipt check's
# own cases run first.
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test --test-timeout=300000 tests/soak/
out=test-artifacts/soak-short
rm -rf "$out"
bash scripts/soak.sh --short --out "$out"
