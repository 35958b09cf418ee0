/*
 * Gives spawned children the default SIGPIPE action while the calling process ignores the signal;
 * the attribute object is released with its owner.
 */
#include "common/child_process.h"

#include <csignal>

namespace brevantel::common {

ChildSpawnAttributes::ChildSpawnAttributes() {
    posix_spawnattr_init(&attributes);
    sigset_t defaulted;
    sigemptyset(&defaulted);
    sigaddset(&defaulted, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaulted);
    // Without this flag posix_spawn ignores the signal set above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
}

ChildSpawnAttributes::~ChildSpawnAttributes() { posix_spawnattr_destroy(&attributes); }

void ignore_broken_pipe_signal() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace brevantel::common
