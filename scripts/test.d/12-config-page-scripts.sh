#!/usr/bin/env bash
# The services' page scripts (native/config/page_scripts) in a bare page
# context under Node: the commands and arguments each interface sends.
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test --test-timeout=300000 native/config/tests/
