/*
 * Decides whether a command called from a page may run. The page's URL is first classed as local
 * or remote, then the grants for the command, window and webview are looked up under that origin.
 * No grant means refusal; otherwise a service command is split into service and command and
 * returned together with its grants.
 */
#include "brevantel/config/permission_check.h"

#include <utility>

#include "brevantel/assets/text.h"
#include "brevantel/config/local_origin.h"

namespace brevantel::config {
namespace {

struct UrlParts {
    std::string_view scheme;
    std::string_view host;
};

// Scheme and host of "scheme://[userinfo@]host[:port][/...]"; empty parts when
// the text has no authority.
UrlParts scheme_and_host(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || url.substr(colon + 1, 2) != "//") return {};
    std::string_view authority = url.substr(colon + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        // A bracketed IPv6 host contains colons, so it is cut after "]" and not at the first
        // colon. Without a "]", npos + 1 wraps to 0 and the host is empty.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return {url.substr(0, colon), host};
}

}  // namespace

PermissionCheck::PermissionCheck(ServiceManifests manifests, PermissionSet set)
    : manifests_(std::move(manifests)), set_(std::move(set)) {}

CallOrigin call_origin_of(std::string_view page_url) {
    // Schemes and hosts are case-insensitive in URLs.
    const UrlParts parts = scheme_and_host(page_url);
    if (assets::equals_ignoring_ascii_case(parts.scheme, kLocalScheme) &&
        assets::equals_ignoring_ascii_case(parts.host, kLocalHost)) {
        return CallOrigin::local();
    }
    // The full URL is kept, not just the host.
    return CallOrigin::remote(std::string(page_url));
}

PermissionVerdict PermissionCheck::check(const CallSite& call) const {
    const std::string_view name = call.command_name;
    const bool service_command = name.starts_with(kServiceCommandPrefix);
    // Without an application manifest, the program's own commands are never
    // held against the set.
    const bool result_counts = service_command || manifests_.contains(kAppAclManifestKey);
    if (result_counts) {
        std::vector<AllowedCommand> grants = lookup_grants(
            set_, name, call.window_label, call.webview_label, call_origin_of(call.page_url));
        if (grants.empty()) return CallRefused{not_allowed_by_acl_message(name)};
        if (service_command) {
            std::string_view rest = name.substr(kServiceCommandPrefix.size());
            const std::size_t bar = rest.find('|');
            std::string_view service = rest.substr(0, bar);
            std::string_view command =
                bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
            // A remainder of "fs|read_dir|x" gives service "fs" and command "read_dir". Without a
            // bar, all of it is the service and the command is empty.
            command = command.substr(0, command.find('|'));
            return ServiceCallAdmitted{std::string(service), std::string(command),
                                       std::move(grants)};
        }
    }
    return ProgramCall{};
}

}  // namespace brevantel::config
