# Sourced by the scripts that drive the real program: builds the WebDriver
# test build (brevantel_webdriver) beside the normal program in the common
# build folder, so the pages and the store are built only once.
#   build_test_program BUILD_DIR
#   locked_build BUILD_DIR CMAKE_BUILD_ARGS...
# Suites run side by side: every build into the common folder holds its lock,
# since two Ninja runs in one folder spoil each other's files.
locked_build() {
  local build_dir=$1
  shift
  mkdir -p "$build_dir"
  flock "$build_dir/.build-lock" "$@"
}

build_test_program() {
  local build_dir=$1
  locked_build "$build_dir" bash -c '
    cmake -S . -B "$1" -G Ninja -DBREVANTEL_WEBDRIVER=ON >/dev/null &&
      cmake --build "$1" --parallel "$(nproc)" --target brevantel_webdriver brevantel' _ "$build_dir" || return 1
  if [ ! -x "$build_dir/native/src/platform/gtk/brevantel_webdriver" ]; then
    echo "the test build brevantel_webdriver was not built" >&2
    return 1
  fi
}
