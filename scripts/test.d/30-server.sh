#!/usr/bin/env bash
# Contract tests of the demo game server (Node's built-in test runner).
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test --test-timeout=300000 tests/server/
