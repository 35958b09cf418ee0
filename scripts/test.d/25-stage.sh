#!/usr/bin/env bash
# The stage step (layers, bundles, copies, Tailwind, incremental writes) on
# small repositories made by the tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test --test-timeout=300000 tools/stage/test/
