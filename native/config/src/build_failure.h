#pragma once

#include <source_location>
#include <string_view>

namespace brevantel::config::detail {

// Ends the configuration build with a fatal error: throws
// ConfigurationBuildFailure with the message and the place of the failure.
[[noreturn]] void fail_build(std::string_view message,
                             std::source_location where = std::source_location::current());

// The message of a failed unwrap of a result carrying `error_debug_text`.
[[noreturn]] void fail_unwrap(std::string_view error_debug_text,
                              std::source_location where = std::source_location::current());

}  // namespace brevantel::config::detail
