#pragma once

// Which service commands the pages may call. The set is resolved at start-up
// from the service manifests by the grants of the window "main" and never
// changes afterwards.

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brevantel/config/label_pattern.h"

namespace brevantel::config {

// Where the calls that a grant admits must come from.
struct CallContext {
    enum class Kind { local, remote };
    Kind kind = Kind::local;
    std::string url_pattern;  // remote only: a glob the whole page URL must match
};

// Where one call comes from, as the bridge determines it.
struct CallOrigin {
    enum class Kind { local, remote };
    Kind kind = Kind::local;
    std::string url;  // remote only: the calling page's URL

    static CallOrigin local() { return {}; }
    static CallOrigin remote(std::string page_url) { return {Kind::remote, std::move(page_url)}; }
};

// One grant of one command.
struct AllowedCommand {
    CallContext context;
    std::vector<LabelPattern> window_patterns;
    std::vector<LabelPattern> webview_patterns;
    std::optional<std::uint64_t> scope_id;
};

// Scope entries are JSON values whose meaning belongs to the service; for
// "fs" each is an object {"path": pattern}.
struct PermissionScope {
    std::vector<nlohmann::json> allow;
    std::vector<nlohmann::json> deny;
};

using CommandGrants = std::map<std::string, std::vector<AllowedCommand>, std::less<>>;

// Keys are full command names ("plugin:fs|exists"), compared byte by byte.
struct PermissionSet {
    CommandGrants allowed_commands;
    CommandGrants denied_commands;
    std::map<std::uint64_t, PermissionScope> command_scopes;
    std::map<std::string, PermissionScope, std::less<>> global_scopes;
};

// Whether the entry admits a call from this origin, window and web view.
bool grant_admits(const AllowedCommand& grant, std::string_view window_label,
                  std::string_view webview_label, const CallOrigin& origin);

// The command's entries that admit the call, copied in stored order; empty
// means refused. A denied entry whose context matches the origin refuses the
// call before the allowed entries are consulted.
std::vector<AllowedCommand> lookup_grants(const PermissionSet& set, std::string_view command_name,
                                          std::string_view window_label,
                                          std::string_view webview_label, const CallOrigin& origin);

// The scope stored under an entry's scope id, or null.
const PermissionScope* command_scope(const PermissionSet& set, std::uint64_t scope_id);

// The global scope of a service ("fs"), or null.
const PermissionScope* global_scope(const PermissionSet& set, std::string_view service_key);

}  // namespace brevantel::config
