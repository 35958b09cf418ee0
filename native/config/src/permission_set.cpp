/*
 * Decides whether a command call may go ahead and finds the scopes that go with it. lookup_grants
 * tests the denied entries for the command first, then filters the allowed entries through
 * grant_admits; both steps judge the caller with context_matches. An empty result means the call
 * was refused or nothing admits it, and the two cases look the same to the caller.
 */
#include "brevantel/config/permission_set.h"

#include <algorithm>

namespace brevantel::config {
namespace {

// A local context accepts a local origin only, and a remote one needs a remote origin whose URL
// fits the pattern. A pattern that does not compile gives false, so a grant holding it admits
// nothing.
bool context_matches(const CallContext& context, const CallOrigin& origin) {
    if (context.kind == CallContext::Kind::local) return origin.kind == CallOrigin::Kind::local;
    if (origin.kind != CallOrigin::Kind::remote) return false;
    const auto pattern = LabelPattern::compile(context.url_pattern);
    return pattern && pattern->matches(origin.url);
}

bool any_matches(const std::vector<LabelPattern>& patterns, std::string_view label) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [label](const LabelPattern& pattern) { return pattern.matches(label); });
}

}  // namespace

bool grant_admits(const AllowedCommand& grant, std::string_view window_label,
                  std::string_view webview_label, const CallOrigin& origin) {
    // The origin must match, but one label is enough: a webview match admits the call even if no
    // window pattern fits. A grant with both pattern lists empty admits nothing.
    return context_matches(grant.context, origin) &&
           (any_matches(grant.webview_patterns, webview_label) ||
            any_matches(grant.window_patterns, window_label));
}

std::vector<AllowedCommand> lookup_grants(const PermissionSet& set, std::string_view command_name,
                                          std::string_view window_label,
                                          std::string_view webview_label,
                                          const CallOrigin& origin) {
    if (const auto denied = set.denied_commands.find(command_name);
        denied != set.denied_commands.end()) {
        // Only the origin is compared here, so a denied entry applies whatever the window and
        // webview labels are.
        const bool refused = std::any_of(denied->second.begin(), denied->second.end(),
                                         [&origin](const AllowedCommand& entry) {
                                             return context_matches(entry.context, origin);
                                         });
        if (refused) return {};
    }
    const auto allowed = set.allowed_commands.find(command_name);
    if (allowed == set.allowed_commands.end()) return {};
    std::vector<AllowedCommand> admitting;
    for (const AllowedCommand& entry : allowed->second) {
        if (grant_admits(entry, window_label, webview_label, origin)) admitting.push_back(entry);
    }
    return admitting;
}

// The pointer refers into the set, so it must not outlive that entry; null means that no scope is
// stored under the id.
const PermissionScope* command_scope(const PermissionSet& set, std::uint64_t scope_id) {
    const auto found = set.command_scopes.find(scope_id);
    return found == set.command_scopes.end() ? nullptr : &found->second;
}

const PermissionScope* global_scope(const PermissionSet& set, std::string_view service_key) {
    const auto found = set.global_scopes.find(service_key);
    return found == set.global_scopes.end() ? nullptr : &found->second;
}

}  // namespace brevantel::config
