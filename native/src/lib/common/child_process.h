#pragma once

#include <spawn.h>

namespace brevantel::common {

// The shell ignores SIGPIPE so that a closed standard output never ends the
// terminal in the middle of a print. Ignored signals survive exec, so every
// program the shell starts gets the default disposition back through these
// attributes.
struct ChildSpawnAttributes {
    posix_spawnattr_t attributes;
    ChildSpawnAttributes();
    ~ChildSpawnAttributes();
    ChildSpawnAttributes(const ChildSpawnAttributes&) = delete;
    ChildSpawnAttributes& operator=(const ChildSpawnAttributes&) = delete;
};

// Called once at start-up, before any thread or child exists.
void ignore_broken_pipe_signal();

}  // namespace brevantel::common
