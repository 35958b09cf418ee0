// The fatal path: a report on standard error and exit code 101.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brevantel::app {

inline constexpr int fatal_exit_code = 101;

// A fatal error that knows where it happened; the report names that place
// instead of the place that caught it.
class LocatedFailure : public std::runtime_error {
public:
    LocatedFailure(const std::string& message, const char* file, unsigned line)
        : std::runtime_error(message), file_(file), line_(line) {}
    const char* file() const { return file_; }
    unsigned line() const { return line_; }

private:
    const char* file_;
    unsigned line_;
};

// Writes the report: the calling thread's name, the source place and the
// message, then a note on how to get a backtrace.
void write_fatal_report(std::string_view message,
                        std::source_location where = std::source_location::current());
void write_fatal_report(std::string_view message, std::string_view file, unsigned line);

// Writes the report and ends the process with exit code 101 at once.
[[noreturn]] void fatal_error(std::string_view message,
                              std::source_location where = std::source_location::current());

// Routes exceptions that escape to std::terminate to the fatal path.
void install_terminate_handler();

}  // namespace brevantel::app
