#!/usr/bin/env bash
# The shell's page-side bridge script in Node's test runner.
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test --test-timeout=300000 tests/host/
