/*
 * Turns a failed build step into a thrown ConfigurationBuildFailure; fail_unwrap adds its prefix
 * and hands the caller's place on, so the report keeps it.
 */
#include "build_failure.h"

#include <string>

#include "brevantel/config/shell_config.h"

namespace brevantel::config::detail {

void fail_build(std::string_view message, BuildPlace where) {
    throw ConfigurationBuildFailure(std::string(message), where);
}

void fail_unwrap(std::string_view error_debug_text, BuildPlace where) {
    fail_build("called `Result::unwrap()` on an `Err` value: " + std::string(error_debug_text),
               where);
}

}  // namespace brevantel::config::detail
