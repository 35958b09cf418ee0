/*
 * Builds the configuration as shared, immutable data, turns its build failure into the exception
 * type the fatal report understands, and wraps its permission check for the bridge.
 */
#include "app/config_source.h"

#include "app/fatal_error.h"
#include "brevantel/config/shell_config.h"

namespace brevantel::app {

std::shared_ptr<const config::ShellConfig> build_shell_config() {
    try {
        return std::make_shared<const config::ShellConfig>(config::context_thread_body());
    } catch (const config::ConfigurationBuildFailure& failure) {
        throw LocatedFailure(failure.what(), failure.where().file_name(), failure.where().line);
    }
}

bridge::PermissionCheck make_permission_check(std::shared_ptr<const config::ShellConfig> shell_config) {
    // The closure holds a share of the record, keeping it alive as long as the check.
    return [shell_config = std::move(shell_config)](const bridge::CommandRequest& request) {
        return shell_config->permission_check.check(
            {request.name, request.page_url, request.window_label, request.webview_label});
    };
}

}  // namespace brevantel::app
