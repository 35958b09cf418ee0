#!/usr/bin/env bash
# The stage step (layers, bundles, copies, Tailwind, incremental writes) on
# small repositories made by the tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test --test-timeout=120000 tools/stage/test/
