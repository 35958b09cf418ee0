#!/usr/bin/env bash
# Short libFuzzer run over the permission check (command names, page URLs,
# window labels), built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec bash scripts/fuzz-target.sh brevantel_permission_check_fuzz \
  native/config/fuzz/brevantel_permission_check_fuzz native/config/fuzz/corpus 1024 20
