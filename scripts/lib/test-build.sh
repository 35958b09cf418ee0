# Sourced by the scripts that drive the real program: builds the WebDriver
# test build (brevantel_webdriver) beside the normal program in the common
# build folder, so the pages and the store are built only once.
#   build_test_program BUILD_DIR
build_test_program() {
  local build_dir=$1
  cmake -S . -B "$build_dir" -G Ninja -DBREVANTEL_WEBDRIVER=ON >/dev/null
  cmake --build "$build_dir" --parallel "$(nproc)" --target brevantel_webdriver brevantel
  if [ ! -x "$build_dir/native/src/platform/gtk/brevantel_webdriver" ]; then
    echo "the test build brevantel_webdriver was not built" >&2
    return 1
  fi
}
