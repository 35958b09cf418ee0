#pragma once

#include <string_view>

#include "brevantel/config/shell_config.h"

namespace brevantel::config::detail {

// Ends the configuration build with a fatal error: throws
// ConfigurationBuildFailure with the message and the place of the failure.
[[noreturn]] void fail_build(std::string_view message, BuildPlace where = {});

// The message of a failed unwrap of a result carrying `error_debug_text`.
[[noreturn]] void fail_unwrap(std::string_view error_debug_text, BuildPlace where = {});

}  // namespace brevantel::config::detail
