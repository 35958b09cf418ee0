/*
 * Provides the shared steps for filling a service manifest: deriving ids, making allow and deny
 * permissions, and storing entries under their own id. Commands keep their underscores in command
 * lists and texts, while ids use dashes. Permissions and default sets both build ids through the
 * same helper, which is what lets a set's members be found later.
 */
#include "manifest_rules.h"

#include <algorithm>
#include <utility>

namespace brevantel::config::detail {

std::string dashed(std::string_view command) {
    std::string name(command);
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

namespace {

// For read_dir with allow false this gives the id deny-read-dir and puts read_dir in
// deny_commands, leaving allow_commands empty.
ServicePermission command_permission(std::string_view command, bool allow) {
    ServicePermission permission;
    permission.permission_id = (allow ? "allow-" : "deny-") + dashed(command);
    permission.permission_text = (allow ? "Enables the " : "Denies the ") + std::string(command) +
                                 " command without any pre-configured scope.";
    (allow ? permission.allow_commands : permission.deny_commands).emplace_back(command);
    return permission;
}

}  // namespace

ServicePermission allow_permission(std::string_view command) {
    return command_permission(command, true);
}

ServicePermission deny_permission(std::string_view command) {
    return command_permission(command, false);
}

void add_permission(ServiceManifest& manifest, ServicePermission permission) {
    // The key is copied before the permission is moved from. A second entry with the same id
    // replaces the first.
    std::string key = permission.permission_id;
    manifest.permission_map.insert_or_assign(std::move(key), std::move(permission));
}

void add_set(ServiceManifest& manifest, ServicePermissionSet set) {
    std::string key = set.set_id;
    manifest.set_map.insert_or_assign(std::move(key), std::move(set));
}

void add_command_pairs(ServiceManifest& manifest, std::span<const std::string_view> commands) {
    for (std::string_view command : commands) {
        add_permission(manifest, allow_permission(command));
        add_permission(manifest, deny_permission(command));
    }
}

ServicePermissionSet default_set_allowing(std::string_view set_text,
                                          std::span<const std::string_view> commands) {
    // The members are only names; the matching permissions have to be added separately, for
    // example by add_command_pairs.
    ServicePermissionSet set{"default", std::string(set_text), {}};
    set.set_members.reserve(commands.size());
    for (std::string_view command : commands) set.set_members.push_back("allow-" + dashed(command));
    return set;
}

}  // namespace brevantel::config::detail
