#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test.
# Each suite is one script in scripts/test.d, run in name order; all run even
# when one fails, and the exit code says whether any failed.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
bash scripts/build.sh || exit 1

failed=()
for suite in scripts/test.d/*.sh; do
  [ -e "$suite" ] || continue
  echo "=== test suite: $(basename "$suite" .sh)"
  bash "$suite" || failed+=("$(basename "$suite" .sh)")
done
if ((${#failed[@]})); then
  echo "failed suites: ${failed[*]}"
  exit 1
fi
echo "all test suites passed"
