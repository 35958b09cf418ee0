// The application builder's product: the command bridge with the services
// registered in their order and the command handler installed, set up from
// the configuration before the window loop starts. Apart from run_app so
// that tests can build the program's wiring without a window.
#pragma once

#include <memory>

#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "common/program_identity.h"

namespace brevantel::config {
struct ShellConfig;
}
namespace brevantel::ports {
class DialogPort;
class LinkOpener;
class SecretStore;
class UserFolders;
class WindowPort;
}  // namespace brevantel::ports
namespace brevantel::runtime {
class AsyncRuntime;
}

namespace brevantel::app {

struct ProgramPorts {
    ports::WindowPort& windows;
    ports::DialogPort& dialogs;
    ports::SecretStore& secrets;
    ports::UserFolders& folders;
    ports::LinkOpener& links;
};

class Program {
public:
    // Registers dialog, sql, store, fs and shell (and the framework's own
    // groups) and installs the command handler. Nothing reads the identity yet.
    Program(ProgramPorts ports, runtime::AsyncRuntime& runtime);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Takes the identity and the permission check from the configuration:
    // the version, name and identifier exist nowhere else. Called once, on
    // the main thread, before any page call.
    void set_up(std::shared_ptr<const config::ShellConfig> config);

    bridge::CommandBridge& bridge() { return bridge_; }
    const common::ProgramIdentity& identity() const { return identity_; }

private:
    common::ProgramIdentity identity_;
    bridge::PermissionCheck permission_check_;
    commands::CommandContext context_;
    bridge::CommandBridge bridge_;
};

// The identity as the configuration states it.
common::ProgramIdentity identity_of(const config::ShellConfig& config);

}  // namespace brevantel::app
