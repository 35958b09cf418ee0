#pragma once

// The permission manifests of the nine built-in command groups, the umbrella
// entry "core" and the five services. Only the permission set's resolution
// and the check's "__app-acl__" lookup use them; the rest is carried as data.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevantel::config {

// The key an application would use for a manifest of its own commands. No
// manifest has it, so the program's own commands bypass the permission check.
inline constexpr std::string_view kAppAclManifestKey = "__app-acl__";

struct ServicePermission {
    std::string permission_id;
    std::optional<std::string> permission_text;
    std::vector<std::string> allow_commands;
    std::vector<std::string> deny_commands;
    std::optional<std::vector<nlohmann::json>> allow_scope;
    std::optional<std::vector<nlohmann::json>> deny_scope;
};

struct ServicePermissionSet {
    std::string set_id;
    std::string set_text;
    // Identifiers of permissions or sets of the same manifest, or qualified
    // references "key:identifier" into another manifest.
    std::vector<std::string> set_members;
};

struct ServiceManifest {
    std::optional<ServicePermissionSet> default_set;
    std::map<std::string, ServicePermission, std::less<>> permission_map;
    std::map<std::string, ServicePermissionSet, std::less<>> set_map;
    std::optional<nlohmann::json> scope_schema;  // JSON Schema draft-07 of one global-scope entry
};

// Keyed by service key ("core", "core:app", ..., "fs", "store") in byte order.
using ServiceManifests = std::map<std::string, ServiceManifest, std::less<>>;

// All 15 manifests, generated from compact tables and the naming rules.
ServiceManifests build_service_manifests();

// The name a group's commands travel under: "core:window" -> "window".
std::string_view bridge_group_name(std::string_view manifest_key);

}  // namespace brevantel::config
