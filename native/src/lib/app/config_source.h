// Where the application builder takes the compiled-in configuration and the
// permission check from.
#pragma once

#include <memory>

#include "bridge/command_bridge.h"

namespace brevantel::config {
struct ShellConfig;
}

namespace brevantel::app {

// Builds the configuration; runs on config_thread and throws on failure.
std::shared_ptr<const config::ShellConfig> build_shell_config();

// The permission check of the pages' service commands over that configuration.
bridge::PermissionCheck make_permission_check(std::shared_ptr<const config::ShellConfig> config);

}  // namespace brevantel::app
