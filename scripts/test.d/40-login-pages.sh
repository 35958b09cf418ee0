#!/usr/bin/env bash
# Login page and the shared window script, in Debian's chromium against a
# scripted game server and a stand-in of the shell bridge.
set -euo pipefail
cd "$(dirname "$0")/../.."
node --test tests/pages/login*.test.mjs
