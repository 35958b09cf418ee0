// Feeds arbitrary command names, page URLs and labels to the permission check
// of the real permission set. Input: four texts separated by NUL bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "brevantel/config/permission_check.h"
#include "brevantel/config/permission_resolution.h"

namespace {

using namespace brevantel::config;

const PermissionCheck& check() {
    static const PermissionCheck instance = [] {
        ServiceManifests manifests = build_service_manifests();
        PermissionSet set = resolve_permission_set(manifests, main_window_grants(), "main");
        return PermissionCheck(std::move(manifests), std::move(set));
    }();
    return instance;
}

std::string_view next_field(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view name = next_field(rest);
    const std::string_view url = next_field(rest);
    const std::string_view window = next_field(rest);
    const std::string_view webview = next_field(rest);
    const PermissionVerdict verdict = check().check({name, url, window, webview});
    // What must hold whatever the input: only local calls from "main" with an
    // exact granted name get through, and a refusal names the call.
    if (const auto* admitted = std::get_if<ServiceCallAdmitted>(&verdict)) {
        if (window != "main" || call_origin_of(url).kind != CallOrigin::Kind::local ||
            !check().permission_set().allowed_commands.contains(name)) {
            __builtin_trap();
        }
        if (admitted->grants.empty()) __builtin_trap();
    } else if (const auto* refused = std::get_if<CallRefused>(&verdict)) {
        if (refused->message != not_allowed_by_acl_message(name)) __builtin_trap();
    } else if (name.starts_with(kServiceCommandPrefix)) {
        __builtin_trap();
    }
    // Label patterns compile or refuse, never crash.
    if (auto pattern = LabelPattern::compile(name)) (void)pattern->matches(url);
    return 0;
}
