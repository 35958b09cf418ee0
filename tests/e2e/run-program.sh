#!/usr/bin/env bash
# Started by the WebDriver in place of the program: runs the program the test
# named (in the working folder it chose, if any), records its process id, exit
# code, standard output (the receipt calls' progress lines) and standard error
# (the test build writes the pages' console there) in the test's folder.
if [ -n "${BREVANTEL_E2E_WORKDIR:-}" ]; then cd "$BREVANTEL_E2E_WORKDIR" || exit 1; fi
# The pid and exit-code files appear whole (written aside, then renamed): a
# test that sees the file reads its number, never an empty file.
record() { echo "$2" >"$BREVANTEL_E2E_DIR/$1.part" && mv "$BREVANTEL_E2E_DIR/$1.part" "$BREVANTEL_E2E_DIR/$1"; }
"$BREVANTEL_E2E_PROGRAM" "$@" >>"$BREVANTEL_E2E_DIR/stdout.txt" 2>>"$BREVANTEL_E2E_DIR/stderr.txt" &
program=$!
record pid "$program"
status=0
wait "$program" || status=$?
record exit-code "$status"
exit "$status"
