#pragma once

// The permission check the command bridge runs for every page call before it
// dispatches the call.
//
// Usage (bridge side):
//
//   const auto verdict = config.permission_check.check(
//       {.command_name = name, .page_url = page_url, .window_label = "main", .webview_label =
//       "main"});
//   if (auto* refused = std::get_if<CallRefused>(&verdict)) reject(refused->message);
//   else if (auto* call = std::get_if<ServiceCallAdmitted>(&verdict))
//     // Hand call->command to the service named call->service, with call->grants.
//     // Unknown service: reject(plugin_not_found_message(call->service)).
//     // Service without that command: reject(command_not_found_message(call->command)).
//   else  // ProgramCall
//     // Hand the name to command_dispatcher; unknown: reject(command_not_found_message(name)).
//
// The origin: a page is local when its URL has the local origin's scheme and
// host (local_origin.h); every other page is remote, and no grant admits a
// remote page. Names are compared byte for byte: a difference in case or a
// blank before or after a granted name is refused.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brevantel/config/permission_set.h"
#include "brevantel/config/service_manifest.h"

namespace brevantel::config {

struct CallSite {
    std::string_view command_name;   // exactly as the page sent it
    std::string_view page_url;       // URL of the calling page
    std::string_view window_label;   // "main" for every page of this program
    std::string_view webview_label;  // "main" for every page of this program
};

// A "plugin:" call the set admits. `service` is the text between "plugin:"
// and the first "|", `command` the text after it up to the next "|" or the end
// (empty when the name has no "|"). `grants` are the admitting entries.
struct ServiceCallAdmitted {
    std::string service;
    std::string command;
    std::vector<AllowedCommand> grants;
};

// A name without the "plugin:" prefix: one of the program's own commands,
// which go to command_dispatcher unchecked.
struct ProgramCall {};

// The call must not run; reject it with `message`.
struct CallRefused {
    std::string message;
};

using PermissionVerdict = std::variant<ServiceCallAdmitted, ProgramCall, CallRefused>;

inline constexpr std::string_view kServiceCommandPrefix = "plugin:";

class PermissionCheck {
public:
    PermissionCheck() = default;
    PermissionCheck(ServiceManifests manifests, PermissionSet set);

    PermissionVerdict check(const CallSite& call) const;

    const PermissionSet& permission_set() const { return set_; }
    const ServiceManifests& service_manifests() const { return manifests_; }

private:
    ServiceManifests manifests_;
    PermissionSet set_;
};

// Local for the local origin's scheme and host, remote with the URL otherwise.
CallOrigin call_origin_of(std::string_view page_url);

// "Command {} not allowed by ACL" with the full name as sent.
std::string not_allowed_by_acl_message(std::string_view full_command_name);
// "Command {} not found": the command name alone for a service call, the full
// name for a program command.
std::string command_not_found_message(std::string_view command_name);
// "plugin {} not found" with the service name.
std::string plugin_not_found_message(std::string_view service_name);

}  // namespace brevantel::config
