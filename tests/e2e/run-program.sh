#!/usr/bin/env bash
# Started by the WebDriver in place of the program: runs the program the test
# named (in the working folder it chose, if any), records its process id, exit
# code, standard output (the receipt calls' progress lines) and standard error
# (the test build writes the pages' console there) in the test's folder.
if [ -n "${BREVANTEL_E2E_WORKDIR:-}" ]; then cd "$BREVANTEL_E2E_WORKDIR" || exit 1; fi
"$BREVANTEL_E2E_PROGRAM" "$@" >>"$BREVANTEL_E2E_DIR/stdout.txt" 2>>"$BREVANTEL_E2E_DIR/stderr.txt" &
program=$!
echo "$program" >"$BREVANTEL_E2E_DIR/pid"
status=0
wait "$program" || status=$?
echo "$status" >"$BREVANTEL_E2E_DIR/exit-code"
exit "$status"
