#include "build_failure.h"

#include <pthread.h>

#include <string>

#include "brevantel/config/shell_config.h"

namespace brevantel::config::detail {

void fail_build(std::string_view message, std::source_location where) {
    char thread_name[16] = "<unnamed>";
    pthread_getname_np(pthread_self(), thread_name, sizeof thread_name);
    std::string report = "thread '" + std::string(thread_name) + "' hit a fatal error at " +
                         where.file_name() + ":" + std::to_string(where.line()) + ":" +
                         std::to_string(where.column()) + ":\n" + std::string(message);
    throw ConfigurationBuildFailure(report);
}

void fail_unwrap(std::string_view error_debug_text, std::source_location where) {
    fail_build("called `Result::unwrap()` on an `Err` value: " + std::string(error_debug_text),
               where);
}

}  // namespace brevantel::config::detail
