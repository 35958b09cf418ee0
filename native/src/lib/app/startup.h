// The start-up sequence around the configuration thread and the event loop,
// with its fatal exits. run_app fills the plan; tests fill it with bad input.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace brevantel::app {

inline constexpr std::size_t config_thread_stack_bytes = 8 * 1024 * 1024;
// Thread names are limited to 15 bytes by the system.
inline constexpr const char* config_thread_name = "config-builder";
inline constexpr const char* config_failed_line =
    "error: the generated configuration failed while it was being created";

struct StartupPlan {
    std::size_t config_stack_bytes = config_thread_stack_bytes;
    // Runs on config_thread; throws when the configuration cannot be built.
    std::function<void()> build_config;
    // Runs the window loop on the main thread: nullopt when the window closed,
    // else why the window or the web view could not be made.
    std::function<std::optional<std::string>()> run_window;
};

// Runs config_thread to its end, then the window loop. Returns normally only
// when the window closed; every fatal case ends the process with 101.
void run_startup(const StartupPlan& plan);

}  // namespace brevantel::app
