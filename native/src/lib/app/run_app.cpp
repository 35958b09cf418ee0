#include "app/run_app.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "app/config_source.h"
#include "app/fatal_error.h"
#include "app/startup.h"
#include "common/child_process.h"
#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "commands/secret_store.h"
#include "ports/application_runner.h"
#include "runtime/async_runtime.h"
#include "services/app_service.h"
#include "services/dialog_service.h"
#include "services/shell_service.h"
#include "services/sql_service.h"
#include "services/store_service.h"

namespace brevantel::app {
namespace {

constexpr const char* identifier = "com.brevantel.app";
constexpr const char* product_name = "brevantel";
constexpr const char* version = "1.3.6";

// Built-in command groups of the bridge other than app: the permission set
// grants some of their commands, none of which this program carries out.
constexpr const char* empty_builtin_groups[] = {"event", "image",   "menu",
                                                "path",  "webview", "tray", "window"};

}  // namespace

void run_app() {
    auto runner = ports::make_application_runner();
    // The runtime lives until the process ends; tasks still running then end
    // with it and send no reply.
    auto* runtime = new runtime::AsyncRuntime(runtime::worker_count_from_environment());
    auto secrets = commands::make_secret_service_store(identifier);

    std::shared_ptr<const config::ShellConfig> config;
    bridge::PermissionCheck permission_check;
    auto check_through = [&permission_check](const bridge::CommandRequest& request) {
        return permission_check(request);
    };

    commands::CommandContext context{*runtime, runner->window_port(), *secrets,
                                     runtime::spawn_blocking};
    bridge::CommandBridge bridge(check_through, [context](bridge::CommandRequest& request) {
        return commands::command_dispatcher(request, context);
    });
    bridge.register_service("app", std::make_unique<services::AppService>(product_name, version));
    for (const char* group : empty_builtin_groups)
        bridge.register_service(group, std::make_unique<bridge::EmptyService>());
    bridge.register_service("dialog", std::make_unique<services::DialogService>(runner->dialog_port()));
    bridge.register_service("sql", std::make_unique<services::SqlService>(
                                       database::program_migration_lists(),
                                       [] { return services::configuration_folder(identifier); },
                                       *runtime));
    auto store = std::make_unique<services::StoreService>(
        [] { return services::data_folder(identifier); });
    // Store handles are closed through the resources group.
    bridge.register_service("resources", std::make_unique<services::ResourcesService>(*store));
    bridge.register_service("store", std::move(store));
    // The file-system grants open nothing: the service carries no command.
    bridge.register_service("fs", std::make_unique<bridge::EmptyService>());
    bridge.register_service("shell", std::make_unique<services::ShellService>());

    StartupPlan plan;
    plan.build_config = [&config] { config = build_shell_config(); };
    plan.run_window = [&]() -> std::optional<std::string> {
        permission_check = make_permission_check(config);
        return runner->run(*config, bridge);
    };
    run_startup(plan);
}

void app_main() {
    common::ignore_broken_pipe_signal();
    run_app();
    // The window closed: end at once, without waiting for running tasks.
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace brevantel::app
