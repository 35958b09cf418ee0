#include "app/config_source.h"

#include <variant>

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
    return [shell_config = std::move(shell_config)](const bridge::CommandRequest& request) {
        const config::PermissionVerdict verdict = shell_config->permission_check.check(
            {request.name, request.page_url, request.window_label, request.webview_label});
        if (const auto* admitted = std::get_if<config::ServiceCallAdmitted>(&verdict)) {
            return bridge::PermissionVerdict{true, admitted->service, admitted->command, {}};
        }
        if (const auto* refused = std::get_if<config::CallRefused>(&verdict)) {
            return bridge::PermissionVerdict{false, {}, {}, refused->message};
        }
        // The bridge asks only for "plugin:" names, which never come back as
        // program commands; refuse rather than guess.
        return bridge::PermissionVerdict{false, {}, {}, config::not_allowed_by_acl_message(request.name)};
    };
}

}  // namespace brevantel::app
