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
#include "brevantel/config/permission_verdict.h"
#include "brevantel/config/service_manifest.h"

namespace brevantel::config {

struct CallSite {
    std::string_view command_name;   // exactly as the page sent it
    std::string_view page_url;       // URL of the calling page
    std::string_view window_label;   // "main" for every page of this program
    std::string_view webview_label;  // "main" for every page of this program
};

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

}  // namespace brevantel::config
