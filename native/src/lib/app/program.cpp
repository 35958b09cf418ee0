/*
 * Wires the command bridge to its services in two stages. The constructor registers every service
 * while the identity is still empty and no permission check exists; set_up then fills in both from
 * the configuration. This works because the bridge's closures and the folder callbacks read the
 * members when they are called, not when they are made. Since those closures capture this, the
 * object must stay at one address.
 */
#include "app/program.h"

#include "app/config_source.h"
#include "brevantel/config/shell_config.h"
#include "database/migration.h"
#include "ports/user_folders.h"
#include "runtime/async_runtime.h"
#include "services/app_service.h"
#include "services/dialog_service.h"
#include "services/shell_service.h"
#include "services/sql_service.h"
#include "services/store_service.h"

namespace brevantel::app {
namespace {

// Built-in command groups of the bridge other than app: the permission set
// grants some of their commands, none of which this program carries out.
constexpr const char* empty_builtin_groups[] = {"event",   "image", "menu",  "path",
                                                "webview", "tray",  "window"};

}  // namespace

common::ProgramIdentity identity_of(const config::ShellConfig& config) {
    // Filled by position: the identifier comes from the configuration, the name and version from
    // the package record.
    return {config.configuration.identity.identifier, config.package_info.name,
            config.package_info.version.text()};
}

Program::Program(ProgramPorts ports, runtime::AsyncRuntime& runtime)
    : context_{runtime, ports.windows, ports.secrets, identity_, runtime::spawn_blocking},
      // Until set_up no permission check exists, and every service call is refused.
      bridge_(
          [this](const bridge::CommandRequest& request) -> config::PermissionVerdict {
              return permission_check_
                         ? permission_check_(request)
                         : config::CallRefused{config::not_allowed_by_acl_message(request.name)};
          },
          [this](bridge::CommandRequest& request) {
              return commands::command_dispatcher(request, context_);
          }) {
    // The ports parameter dies with the constructor, so the callbacks capture the folders object
    // it refers to, which must outlive the program.
    auto& folders = ports.folders;
    bridge_.register_service("app", std::make_unique<services::AppService>(identity_));
    for (const char* group : empty_builtin_groups)
        bridge_.register_service(group, std::make_unique<bridge::EmptyService>());
    bridge_.register_service("dialog", std::make_unique<services::DialogService>(ports.dialogs));
    bridge_.register_service("sql", std::make_unique<services::SqlService>(
                                        database::program_migration_lists(),
                                        [this, &folders] {
                                            // Must not run before set_up, as the identifier that
                                            // names the folder is empty until then.
                                            return common::program_folder(folders.config_home(),
                                                                          identity_.identifier);
                                        },
                                        runtime));
    auto store = std::make_unique<services::StoreService>(
        [this, &folders] {
            return common::program_folder(folders.data_home(), identity_.identifier);
        },
        runtime);
    // Store handles are closed through the resources group.
    bridge_.register_service("resources", std::make_unique<services::ResourcesService>(*store));
    // Comes after the resources service has taken *store, because the move leaves this pointer
    // null. The store object itself stays where it is.
    bridge_.register_service("store", std::move(store));
    // The file-system grants open nothing: the service carries no command.
    bridge_.register_service("fs", std::make_unique<bridge::EmptyService>());
    bridge_.register_service("shell", std::make_unique<services::ShellService>(ports.links));
}

void Program::set_up(std::shared_ptr<const config::ShellConfig> config) {
    // Reads the record before the next line moves the pointer away; config must not be null.
    identity_ = identity_of(*config);
    permission_check_ = make_permission_check(std::move(config));
}

}  // namespace brevantel::app
