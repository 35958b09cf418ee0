#include "app/config_source.h"

#include <stdexcept>

namespace brevantel::app {

// The compiled-in configuration library is not linked yet: start-up stops on
// the configuration thread with a clear message instead of running half-made.
std::shared_ptr<const config::ShellConfig> build_shell_config() {
    throw std::runtime_error("the compiled-in configuration is not part of this build yet");
}

bridge::PermissionCheck make_permission_check(std::shared_ptr<const config::ShellConfig>) {
    return [](const bridge::CommandRequest& request) {
        return bridge::PermissionVerdict{false, {}, {}, "Command " + request.name + " not allowed by ACL"};
    };
}

}  // namespace brevantel::app
