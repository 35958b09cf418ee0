/*
 * Ends the process on an unrecoverable error: the thread, source place and message go to standard
 * error, then it exits with code 101. Uncaught exceptions join this path through the terminate
 * handler, which recovers their text first.
 */
#include "app/fatal_error.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace brevantel::app {
namespace {

std::string current_thread_name() {
    // On Linux the main thread's id equals the process id.
    if (static_cast<pid_t>(syscall(SYS_gettid)) == getpid()) return "main";
    // Linux limits thread names to 15 characters plus the terminator.
    char name[16] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) == 0 && name[0] != '\0') return name;
    return "<unnamed>";
}

// Keeps the report short: the path from the repository's native/ folder on.
std::string_view short_source_path(std::string_view path) {
    auto at = path.rfind("native/");
    return at == std::string_view::npos ? path : path.substr(at);
}

[[noreturn]] void on_terminate() {
    std::string message = "uncaught exception";
    // Null when terminate was called with no exception being handled.
    if (auto current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            message += ": ";
            message += error.what();
        } catch (...) {
        }
    }
    fatal_error(message);
}

}  // namespace

void write_fatal_report(std::string_view message, std::source_location where) {
    write_fatal_report(message, where.file_name(), where.line());
}

void write_fatal_report(std::string_view message, std::string_view file, unsigned line) {
    std::string report = "fatal error in thread '" + current_thread_name() + "' at " +
                         std::string(short_source_path(file)) + ":" + std::to_string(line) + ":\n" + std::string(message) + "\n" +
                         "note: for a backtrace, run the program under gdb "
                         "(`gdb -ex run -ex bt --args brevantel`)\n";
    // Written in one call so that output from other threads is less likely to split the report.
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
}

void fatal_error(std::string_view message, std::source_location where) {
    write_fatal_report(message, where);
    // _Exit flushes no streams and runs no exit handlers or destructors, so pending standard
    // output is pushed out first.
    std::fflush(stdout);
    std::_Exit(fatal_exit_code);
}

void install_terminate_handler() { std::set_terminate(on_terminate); }

}  // namespace brevantel::app
