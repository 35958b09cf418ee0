// The fatal path: a report on standard error and exit code 101.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace brevantel::app {

inline constexpr int fatal_exit_code = 101;

// Writes the report: the calling thread's name, the source place and the
// message, then a note on how to get a backtrace.
void write_fatal_report(std::string_view message,
                        std::source_location where = std::source_location::current());

// Writes the report and ends the process with exit code 101 at once.
[[noreturn]] void fatal_error(std::string_view message,
                              std::source_location where = std::source_location::current());

// Routes exceptions that escape to std::terminate to the fatal path.
void install_terminate_handler();

}  // namespace brevantel::app
