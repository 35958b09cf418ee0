// The manifests as built from the compact tables and naming rules.

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "brevantel/config/service_manifest.h"

namespace brevantel::config {
namespace {

// Built on first use and kept for the whole run, so the references that the helpers below return
// into it stay valid.
const ServiceManifests& manifests() {
    static const ServiceManifests built = build_service_manifests();
    return built;
}

// Both lookups use at(), so a misspelt key or id throws and fails the test instead of yielding an
// empty permission.
const ServicePermission& permission(std::string_view key, std::string_view id) {
    return manifests().at(std::string(key)).permission_map.at(std::string(id));
}

// Works just for permissions that have an allow scope, since the optional is dereferenced without
// a test. The paths keep their stored order, which the scope tests compare.
std::vector<std::string> paths_of(const ServicePermission& p) {
    std::vector<std::string> paths;
    for (const auto& entry : *p.allow_scope) paths.push_back(entry.at("path").get<std::string>());
    return paths;
}

using Strings = std::vector<std::string>;

// "core" comes first among its groups because a string sorts before any longer one that begins
// with it.
TEST(ServiceManifests, FifteenManifestsInByteOrderWithCoreBeforeItsGroups) {
    Strings keys;
    for (const auto& [key, manifest] : manifests()) keys.push_back(key);
    EXPECT_EQ(keys, (Strings{"core", "core:app", "core:event", "core:image", "core:menu",
                             "core:path", "core:resources", "core:tray", "core:webview",
                             "core:window", "dialog", "fs", "shell", "sql", "store"}));
    // Without this key the program's own commands are not checked against the permission set;
    // adding it would make each of them need a grant.
    EXPECT_FALSE(manifests().contains(kAppAclManifestKey));
}

// Expected sizes for one manifest. A command yields an allow and a deny permission, so the 22
// commands of core:menu make 44 permissions. fs also has scopes, command groups and named sets,
// which is why its numbers stand out.
struct ManifestCounts {
    std::string key;
    std::size_t permissions;
    std::size_t sets;
    std::size_t default_members;
    // True just for fs and shell, whose scope schemas are checked at the end.
    bool has_schema;
};

void PrintTo(const ManifestCounts& c, std::ostream* os) { *os << c.key; }

class ManifestCountTable : public testing::TestWithParam<ManifestCounts> {};

// Compares the counts first, then looks into each permission for rules that hold in all manifests.
TEST_P(ManifestCountTable, PermissionSetAndDefaultCounts) {
    const ManifestCounts& expected = GetParam();
    const ServiceManifest& manifest = manifests().at(expected.key);
    EXPECT_EQ(manifest.permission_map.size(), expected.permissions);
    EXPECT_EQ(manifest.set_map.size(), expected.sets);
    // The default set is dereferenced right below, so a missing one has to end the test here.
    ASSERT_TRUE(manifest.default_set.has_value());
    EXPECT_EQ(manifest.default_set->set_id, "default");
    EXPECT_EQ(manifest.default_set->set_members.size(), expected.default_members);
    EXPECT_EQ(manifest.scope_schema.has_value(), expected.has_schema);
    for (const auto& [id, p] : manifest.permission_map) {
        // The id is stored twice, as map key and in the permission, and the two must not drift
        // apart.
        EXPECT_EQ(id, p.permission_id);
        EXPECT_TRUE(p.permission_text.has_value()) << id;
        EXPECT_FALSE(p.deny_scope.has_value()) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryManifest, ManifestCountTable,
    testing::Values(
        ManifestCounts{"core", 0, 0, 9, false}, ManifestCounts{"core:app", 14, 0, 3, false},
        ManifestCounts{"core:event", 8, 0, 4, false}, ManifestCounts{"core:image", 10, 0, 5, false},
        ManifestCounts{"core:menu", 44, 0, 22, false}, ManifestCounts{"core:path", 16, 0, 8, false},
        ManifestCounts{"core:resources", 2, 0, 1, false},
        ManifestCounts{"core:tray", 22, 0, 11, false},
        ManifestCounts{"core:webview", 32, 0, 4, false},
        ManifestCounts{"core:window", 138, 0, 25, false}, ManifestCounts{"dialog", 10, 0, 5, false},
        ManifestCounts{"fs", 136, 151, 3, true}, ManifestCounts{"shell", 10, 0, 1, true},
        ManifestCounts{"sql", 8, 0, 3, false}, ManifestCounts{"store", 28, 0, 14, false}),
    [](const auto& info) {
        // GoogleTest names cannot hold a colon, so "core:app" becomes core_app.
        std::string name = info.param.key;
        for (char& c : name) c = (c == ':') ? '_' : c;
        return name;
    });

// The totals equal the column sums of the table above, so a new command has to be entered in both.
// All 151 sets come from fs.
TEST(ServiceManifests, TotalsOverAllManifests) {
    std::size_t permissions = 0, sets = 0, defaults = 0;
    for (const auto& [key, manifest] : manifests()) {
        permissions += manifest.permission_map.size();
        sets += manifest.set_map.size();
        // The bool counts as 0 or 1, so this counts the manifests that have a default set.
        defaults += manifest.default_set.has_value();
    }
    EXPECT_EQ(permissions, 478u);
    EXPECT_EQ(sets, 151u);
    EXPECT_EQ(defaults, 15u);
}

// The id is made from the command name with hyphens for underscores, while the command list and
// the text keep the underscores. The allow permission fills just the allow list and the deny
// permission just the deny list, and the allow one has no scope of its own.
TEST(ServiceManifests, CommandPairRuleKeepsUnderscoresInTextsOnly) {
    const ServicePermission& allow = permission("core:menu", "allow-set-as-windows-menu-for-nsapp");
    EXPECT_EQ(allow.allow_commands, Strings{"set_as_windows_menu_for_nsapp"});
    EXPECT_TRUE(allow.deny_commands.empty());
    EXPECT_FALSE(allow.allow_scope.has_value());
    EXPECT_EQ(
        *allow.permission_text,
        "Enables the set_as_windows_menu_for_nsapp command without any pre-configured scope.");
    const ServicePermission& deny = permission("core:menu", "deny-set-as-windows-menu-for-nsapp");
    EXPECT_EQ(deny.deny_commands, Strings{"set_as_windows_menu_for_nsapp"});
    EXPECT_TRUE(deny.allow_commands.empty());
    EXPECT_EQ(*deny.permission_text,
              "Denies the set_as_windows_menu_for_nsapp command without any pre-configured scope.");

    const auto& menu = manifests().at("core:menu").permission_map;
    // Ids are sorted, so the allow half comes before the deny half, and the first and last id show
    // both ends.
    EXPECT_EQ(menu.begin()->first, "allow-append");
    EXPECT_EQ(menu.rbegin()->first, "deny-text");
}

// Members of a default set are a list in stored order, unlike the sorted permission map. For
// dialog "allow-save" comes before "allow-open", so sorting them would break this test.
TEST(ServiceManifests, DefaultSetsKeepTheirStoredOrder) {
    // Returns a copy of the member list, so results can be compared or indexed without touching
    // the shared manifests.
    const auto members = [](std::string_view key) {
        return manifests().at(std::string(key)).default_set->set_members;
    };
    EXPECT_EQ(members("dialog"),
              (Strings{"allow-ask", "allow-confirm", "allow-message", "allow-save", "allow-open"}));
    EXPECT_EQ(members("shell"), Strings{"allow-open"});
    EXPECT_EQ(members("sql"), (Strings{"allow-close", "allow-load", "allow-select"}));
    EXPECT_EQ(members("core:app"),
              (Strings{"allow-version", "allow-name", "allow-toolkit-version"}));
    EXPECT_EQ(members("core:window").back(), "allow-internal-toggle-maximize");
    EXPECT_EQ(members("fs"), (Strings{"create-app-specific-dirs",
                                      "read-app-specific-dirs-recursive", "deny-default"}));
    EXPECT_EQ(manifests().at("core:webview").default_set->set_text,
              "Default permissions for the plugin.");
}

// The core manifest has no permissions of its own; its default set points at the default sets of
// the nine groups. Each reference is a manifest key followed by ":default".
TEST(ServiceManifests, CoreUmbrellaNamesEveryGroupDefaultByQualifiedReference) {
    const ServiceManifest& core = manifests().at("core");
    EXPECT_TRUE(core.permission_map.empty());
    const Strings expected{"core:path:default",      "core:event:default", "core:window:default",
                           "core:webview:default",   "core:app:default",   "core:image:default",
                           "core:resources:default", "core:menu:default",  "core:tray:default"};
    EXPECT_EQ(core.default_set->set_members, expected);
    // The text is rebuilt from the members in the same order, with a line break after each one
    // including the last, so reordering the members changes the text too.
    std::string text = "Default core plugins set which includes:\n";
    for (const auto& member : expected) text += "- '" + member + "'\n";
    EXPECT_EQ(core.default_set->set_text, text);
    for (const auto& member : expected) {
        // Cuts at the last colon, since the key has one itself: "core:path:default" gives
        // "core:path", where the first colon would give just "core".
        EXPECT_TRUE(manifests().contains(member.substr(0, member.rfind(':')))) << member;
    }
}

// An allow permission can list the further commands that go with its own, but the deny permission
// names its own command alone. Denying write_file therefore leaves open and write untouched, and
// other grants of those two keep working.
TEST(FsManifest, WiderAllowsAndTheirNarrowDenies) {
    EXPECT_EQ(permission("fs", "allow-read-text-file-lines").allow_commands,
              (Strings{"read_text_file_lines", "read_text_file_lines_next"}));
    EXPECT_EQ(permission("fs", "deny-read-text-file-lines").deny_commands,
              Strings{"read_text_file_lines"});
    EXPECT_EQ(permission("fs", "allow-write-file").allow_commands,
              (Strings{"write_file", "open", "write"}));
    EXPECT_EQ(permission("fs", "deny-write-file").deny_commands, Strings{"write_file"});
}

// Some groups end with a scope identifier inside the command list. It is treated as a command name
// from there on, which is why the pages' set holds "plugin:fs|scope-app-index" and the permission
// check admits it.
TEST(FsManifest, CommandGroupsEndingWithScopeIdentifiers) {
    EXPECT_EQ(permission("fs", "create-app-specific-dirs").allow_commands,
              (Strings{"mkdir", "scope-app-index"}));
    EXPECT_EQ(permission("fs", "read-app-specific-dirs-recursive").allow_commands.back(),
              "scope-app-recursive");
    // The order is the stored one, not alphabetical, so it is compared as it stands.
    EXPECT_EQ(permission("fs", "read-meta").allow_commands,
              (Strings{"read_dir", "stat", "lstat", "fstat", "exists", "size"}));
    EXPECT_EQ(
        *permission("fs", "read-all").permission_text,
        "This enables all read related commands without any pre-configured accessible paths.");
    EXPECT_EQ(permission("fs", "write-all").allow_commands.size(), 10u);
}

TEST(FsManifest, GeneratedDirectoryScopes) {
    EXPECT_EQ(paths_of(permission("fs", "scope-applocaldata")),
              (Strings{"$APPLOCALDATA", "$APPLOCALDATA/*"}));
    EXPECT_EQ(paths_of(permission("fs", "scope-applocaldata-index")), Strings{"$APPLOCALDATA"});
    EXPECT_EQ(paths_of(permission("fs", "scope-applocaldata-recursive")),
              (Strings{"$APPLOCALDATA", "$APPLOCALDATA/**"}));
    EXPECT_EQ(*permission("fs", "scope-desktop-index").permission_text,
              "This scope permits to list all files and folders in the `$DESKTOP`folder.");
    EXPECT_EQ(*permission("fs", "scope-video-recursive").permission_text,
              "This scope permits recursive access to the complete `$VIDEO` folder, including sub "
              "directories and files.");
    EXPECT_EQ(paths_of(permission("fs", "scope-app-index")),
              (Strings{"$APPCONFIG", "$APPDATA", "$APPLOCALDATA", "$APPCACHE", "$APPLOG"}));
    // The app scopes span the five application folders, so the plain form has 5 x 2 = 10 paths.
    EXPECT_EQ(paths_of(permission("fs", "scope-app")).size(), 10u);
    // Each folder is followed directly by its own glob, so index 1 is still $APPCONFIG and not the
    // next folder.
    EXPECT_EQ(paths_of(permission("fs", "scope-app-recursive"))[1], "$APPCONFIG/**");
    // An entry is an object with a single key, not a bare string, even though the schema accepts
    // both forms.
    for (const auto& entry : *permission("fs", "scope-temp").allow_scope) {
        EXPECT_TRUE(entry.is_object());
        EXPECT_EQ(entry.size(), 1u);
    }
}

// These permissions grant and deny nothing here, but they must exist by name: the fs set
// "deny-default" lists the two deny ones as its members. Their allow scope is absent, not an empty
// list, so paths_of must not be called on them.
TEST(FsManifest, PermissionsWithoutContent) {
    for (std::string_view id : {"scope", "deny-webview-data-linux", "deny-webview-data-windows"}) {
        const ServicePermission& p = permission("fs", id);
        EXPECT_TRUE(p.allow_commands.empty() && p.deny_commands.empty()) << id;
        EXPECT_FALSE(p.allow_scope.has_value()) << id;
    }
    EXPECT_EQ(*permission("fs", "scope").permission_text,
              "An empty permission you can use to modify the global scope.");
}

// A named set joins a command group with a folder scope, so "allow-app-read" is "read-all" plus
// "scope-app". The meta form for the app folders takes the index scope instead.
TEST(FsManifest, NamedSetsPairAGroupWithAScope) {
    const auto& sets = manifests().at("fs").set_map;
    EXPECT_EQ(sets.begin()->first, "allow-app-meta");
    // Sorting puts "deny-default" after all the allow sets, so the last allow set is the second
    // from the end.
    EXPECT_EQ(std::prev(sets.end(), 2)->first, "allow-video-write-recursive");
    EXPECT_EQ(sets.rbegin()->first, "deny-default");
    EXPECT_EQ(sets.at("allow-app-meta").set_members, (Strings{"read-meta", "scope-app-index"}));
    EXPECT_EQ(sets.at("allow-app-read").set_members, (Strings{"read-all", "scope-app"}));
    EXPECT_EQ(sets.at("allow-desktop-write-recursive").set_members,
              (Strings{"write-all", "scope-desktop-recursive"}));
    EXPECT_EQ(sets.at("allow-app-read").set_text,
              "This allows non-recursive read access to the application folders.");
    EXPECT_EQ(sets.at("allow-desktop-meta").set_text,
              "This allows non-recursive read access to metadata of the `$DESKTOP` folder, "
              "including file listing and "
              "statistics.");
    EXPECT_EQ(sets.at("deny-default").set_members,
              (Strings{"deny-webview-data-linux", "deny-webview-data-windows"}));
    // Every member of every set names something in the manifest.
    const auto& fs = manifests().at("fs");
    // A member may name a permission or another set, so both maps are searched. A renamed
    // permission that a set still refers to under its old name fails here.
    for (const auto& [id, set] : sets) {
        for (const auto& member : set.set_members) {
            EXPECT_TRUE(fs.permission_map.contains(member) || fs.set_map.contains(member))
                << id << " -> " << member;
        }
    }
}

// The schemas are compared by selected parts, and the long descriptions by searching for
// fragments, so other wording can change without breaking the test. An absent key makes at()
// throw, which also fails the test.
TEST(ScopeSchemas, DescribeOneScopeEntry) {
    const nlohmann::json& fs = *manifests().at("fs").scope_schema;
    EXPECT_EQ(fs.at("$schema"), "http://json-schema.org/draft-07/schema#");
    EXPECT_EQ(fs.at("title"), "FsScopeEntry");
    EXPECT_EQ(fs.at("description"), "FS scope entry.");
    EXPECT_EQ(fs.at("anyOf")[0].at("type"), "string");
    // The second form is the object form, and it must have a path; the first is a plain string.
    EXPECT_EQ(fs.at("anyOf")[1].at("required"), nlohmann::json::array({"path"}));
    const std::string path_text = fs.at("anyOf")[1].at("properties").at("path").at("description");
    EXPECT_NE(path_text.find("`$AUDIO`, `$CACHE`"), std::string::npos);
    EXPECT_NE(path_text.find("`$RESOURCE`, `$APP`, `$LOG`"), std::string::npos);
    EXPECT_NE(path_text.find("`$APPLOG`."), std::string::npos);

    const nlohmann::json& shell = *manifests().at("shell").scope_schema;
    EXPECT_EQ(shell.at("title"), "ShellScopeEntry");
    // Neither form accepts keys that the schema does not list.
    for (const auto& form : shell.at("anyOf")) EXPECT_EQ(form.at("additionalProperties"), false);
    EXPECT_EQ(shell.at("anyOf")[1].at("properties").at("sidecar").at("type"), "boolean");
    EXPECT_EQ(shell.at("anyOf")[0].at("properties").at("args").at("allOf")[0].at("$ref"),
              "#/definitions/ShellScopeEntryAllowedArgs");
    EXPECT_EQ(shell.at("definitions")
                  .at("ShellScopeEntryAllowedArg")
                  .at("anyOf")[1]
                  .at("properties")
                  .at("raw")
                  .at("default"),
              false);
    const std::string cmd_text = shell.at("anyOf")[0].at("properties").at("cmd").at("description");
    // The shell text must leave out $APP, which the fs text names. The closing backtick in the
    // search keeps it from matching the start of $APPCONFIG, which does have to be there.
    EXPECT_EQ(cmd_text.find("`$APP`,"), std::string::npos);
    EXPECT_NE(cmd_text.find("`$APPCONFIG`"), std::string::npos);
}

}  // namespace
}  // namespace brevantel::config
