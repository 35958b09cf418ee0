#include "app/run_app.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "app/config_source.h"
#include "app/program.h"
#include "app/startup.h"
#include "common/child_process.h"
#include "ports/application_runner.h"
#include "ports/desktop_ports.h"
#include "runtime/async_runtime.h"

namespace brevantel::app {

void run_app() {
    auto runner = ports::make_application_runner();
    auto desktop = ports::make_desktop_ports();
    // The runtime lives until the process ends; tasks still running then end
    // with it and send no reply.
    auto* runtime = new runtime::AsyncRuntime(runtime::worker_count_from_environment());
    Program program({runner->window_port(), runner->dialog_port(), *desktop.secrets, *desktop.folders,
                     *desktop.links},
                    *runtime);

    std::shared_ptr<const config::ShellConfig> config;
    StartupPlan plan;
    plan.build_config = [&config] { config = build_shell_config(); };
    plan.run_window = [&]() -> std::optional<std::string> {
        program.set_up(config);
        return runner->run(*config, program.bridge());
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
