#pragma once

// The configuration is built on a thread of its own, with an 8 MiB stack,
// while the caller waits.

#include <cstddef>
#include <functional>
#include <optional>

#include "brevantel/config/shell_config.h"

namespace brevantel::config {

inline constexpr std::size_t kConfigThreadStackBytes = 8 * 1024 * 1024;
// Thread names on Linux hold at most 15 characters.
inline constexpr const char* kConfigThreadName = "building-config";

// Runs `body` (context_thread_body unless a test says otherwise) on
// config_thread and waits for it with no time-out. Ends the process with exit
// code 101 when the thread cannot be started ("unable to create thread with
// 8MiB stack: ...") or when the body returned nothing (after its own report,
// one fixed line on standard error).
ShellConfig run_config_thread(const std::function<std::optional<ShellConfig>()>& body = [] {
    return context_thread_body();
});

}  // namespace brevantel::config
