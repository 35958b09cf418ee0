/*
 * Expands a list of grants into one flat permission set for the windows matching a label pattern.
 * Each grant is traced through default sets and named sets down to single permissions, and each of
 * these adds its commands and scopes to the result. A manifest or permission that cannot be found
 * is reported through fail_build.
 */
#include "brevantel/config/permission_resolution.h"

#include <string>

#include "brevantel/config/label_pattern.h"
#include "build_failure.h"

namespace brevantel::config {
namespace {

// Service commands granted to the window "main". The six fs folder sets give
// the global scope its desktop and resource entries, in this order.
constexpr std::string_view kMainWindowGrants[] = {
    "core:default",
    "dialog:default",
    "shell:default",
    "sql:default",
    "sql:allow-execute",
    "sql:allow-load",
    "store:default",
    "fs:default",
    "fs:allow-desktop-read-recursive",
    "fs:allow-desktop-write-recursive",
    "fs:allow-resource-read-recursive",
    "fs:allow-resource-write-recursive",
    "fs:allow-desktop-meta-recursive",
    "fs:allow-resource-meta-recursive",
};

class Resolver {
public:
    // Keeps a reference and a view, so the manifests and the pattern text must outlive the
    // resolver.
    Resolver(const ServiceManifests& manifests, std::string_view window_pattern)
        : manifests_(manifests), window_pattern_(window_pattern) {}

    // `reference` is "identifier" inside `manifest_key`, or qualified
    // "key:identifier" (the key may itself hold ":", as "core:path:default").
    void resolve(std::string_view manifest_key, std::string_view reference) {
        std::string_view key = manifest_key;
        std::string_view id = reference;
        // Splitting at the last colon turns "core:path:default" into the key "core:path" and the
        // id "default".
        if (const std::size_t colon = reference.rfind(':'); colon != std::string_view::npos) {
            key = reference.substr(0, colon);
            id = reference.substr(colon + 1);
        }
        const auto manifest = manifests_.find(key);
        // The iterator is dereferenced right after this, so the code depends on fail_build not
        // returning.
        if (manifest == manifests_.end())
            detail::fail_build("no permission manifest named " + std::string(key));
        const ServiceManifest& found = manifest->second;
        // Without a default set, "default" is looked up like any other id.
        if (id == "default" && found.default_set)
            return resolve_members(key, found.default_set->set_members);
        // Sets are searched before permissions, so a set hides a permission with the same id.
        if (const auto set = found.set_map.find(id); set != found.set_map.end()) {
            return resolve_members(key, set->second.set_members);
        }
        if (const auto permission = found.permission_map.find(id);
            permission != found.permission_map.end()) {
            return apply(key, permission->second);
        }
        detail::fail_build("permission " + std::string(reference) + " not found in manifest " +
                           std::string(key));
    }

    PermissionSet take() { return std::move(set_); }

private:
    // Members without a colon stay within this manifest. As members may be sets themselves, a set
    // must not contain itself, even through others.
    void resolve_members(std::string_view key, const std::vector<std::string>& members) {
        for (const std::string& member : members) resolve(key, member);
    }

    // Compiles the window pattern anew for each entry, so every entry owns its own copy.
    AllowedCommand entry(std::optional<std::uint64_t> scope_id) const {
        std::string error;
        std::optional<LabelPattern> pattern = LabelPattern::compile(window_pattern_, &error);
        if (!pattern) detail::fail_unwrap(error);
        return AllowedCommand{CallContext{}, {std::move(*pattern)}, {}, scope_id};
    }

    void apply(std::string_view key, const ServicePermission& permission) {
        const bool has_commands =
            !permission.allow_commands.empty() || !permission.deny_commands.empty();
        const bool has_scope = permission.allow_scope || permission.deny_scope;
        PermissionScope scope;
        if (permission.allow_scope) scope.allow = *permission.allow_scope;
        if (permission.deny_scope) scope.deny = *permission.deny_scope;

        std::optional<std::uint64_t> scope_id;
        if (has_commands && has_scope) {
            // Scope ids count up from 1 and stay unique because nothing is removed from the map.
            scope_id = set_.command_scopes.size() + 1;
            set_.command_scopes.emplace(*scope_id, std::move(scope));
        } else if (has_scope) {
            // Entries are appended without dropping duplicates. The main window's three recursive
            // desktop sets share one scope permission, so its two paths are stored three times.
            PermissionScope& global = set_.global_scopes[std::string(key)];
            global.allow.insert(global.allow.end(), scope.allow.begin(), scope.allow.end());
            global.deny.insert(global.deny.end(), scope.deny.begin(), scope.deny.end());
        }
        // Command names use the bridge group name, while the global scope above is filed under the
        // manifest key itself.
        const std::string prefix = "plugin:" + std::string(bridge_group_name(key)) + "|";
        for (const std::string& command : permission.allow_commands) {
            // Appends, so a command granted by several permissions has one entry for each.
            set_.allowed_commands[prefix + command].push_back(entry(scope_id));
        }
        for (const std::string& command : permission.deny_commands) {
            set_.denied_commands[prefix + command].push_back(entry(scope_id));
        }
    }

    const ServiceManifests& manifests_;
    std::string_view window_pattern_;
    PermissionSet set_;
};

}  // namespace

std::span<const std::string_view> main_window_grants() { return kMainWindowGrants; }

PermissionSet resolve_permission_set(const ServiceManifests& manifests,
                                     std::span<const std::string_view> grants,
                                     std::string_view window_pattern) {
    Resolver resolver(manifests, window_pattern);
    // The empty key gives a grant no manifest to fall back on, so grants are written with their
    // key, as in "fs:default".
    for (std::string_view grant : grants) resolver.resolve({}, grant);
    return resolver.take();
}

}  // namespace brevantel::config
