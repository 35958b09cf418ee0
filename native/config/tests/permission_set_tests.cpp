// The pages' permission set, resolved from the manifests by the grants of the
// window "main", and the lookup that answers for one call.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "brevantel/config/permission_resolution.h"

namespace brevantel::config {
namespace {

// Resolved once and shared by the tests below, which just read it; a test that needs other grants
// builds its own set. The manifests are a temporary here, so the set must not refer back to them.
const PermissionSet& main_set() {
    static const PermissionSet set =
        resolve_permission_set(build_service_manifests(), main_window_grants(), "main");
    return set;
}

using Strings = std::vector<std::string>;

// Walks every grant and pins the form they share: local context, the single window pattern "main",
// no web view pattern and no scope of its own. Other tests rely on this, for instance when they
// expect the web view label to have no effect.
TEST(MainWindowPermissions, GrantsCommandsInEntriesAllLocalForMainOnly) {
    std::size_t entries = 0;
    for (const auto& [name, grants] : main_set().allowed_commands) {
        ASSERT_FALSE(grants.empty()) << name;
        for (const AllowedCommand& grant : grants) {
            ++entries;
            EXPECT_EQ(grant.context.kind, CallContext::Kind::local) << name;
            // Must be an assertion, since the next check reads element 0.
            ASSERT_EQ(grant.window_patterns.size(), 1u) << name;
            EXPECT_EQ(grant.window_patterns[0].text(), "main") << name;
            EXPECT_TRUE(grant.webview_patterns.empty()) << name;
            EXPECT_FALSE(grant.scope_id.has_value()) << name;
        }
    }
    EXPECT_EQ(main_set().allowed_commands.size(), 134u);
    // More entries than names, because several grants can reach one command and each keeps its own
    // entry. Of the 43 extra entries, 42 belong to fs commands and one to "plugin:sql|load".
    EXPECT_EQ(entries, 177u);
    EXPECT_TRUE(main_set().denied_commands.empty());
    EXPECT_TRUE(main_set().command_scopes.empty());
}

// Splits each full name into group and command and compares the result group by group. Commands
// are collected in the order the set yields them, so the lists check the order as well as the
// content.
TEST(MainWindowPermissions, CommandsByGroupInByteOrder) {
    std::map<std::string, Strings> by_group;
    std::map<std::string, std::size_t> entries_by_group;
    for (const auto& [name, grants] : main_set().allowed_commands) {
        ASSERT_TRUE(name.starts_with("plugin:")) << name;
        const std::size_t bar = name.find('|');
        // "plugin:" takes seven characters. In "plugin:fs|exists" the bar is at 9, so the group is
        // the two characters from 7, "fs", and the command starts at 10.
        const std::string group = name.substr(7, bar - 7);
        by_group[group].push_back(name.substr(bar + 1));
        entries_by_group[group] += grants.size();
    }
    // Indexing a group that is absent creates an empty list, so a missing group shows up as a
    // failed comparison and not as an exception.
    EXPECT_EQ(by_group["app"], (Strings{"name", "toolkit_version", "version"}));
    EXPECT_EQ(by_group["dialog"], (Strings{"ask", "confirm", "message", "open", "save"}));
    EXPECT_EQ(by_group["event"], (Strings{"emit", "emit_to", "listen", "unlisten"}));
    EXPECT_EQ(by_group["image"], (Strings{"from_bytes", "from_path", "new", "rgba", "size"}));
    EXPECT_EQ(by_group["path"], (Strings{"basename", "dirname", "extname", "is_absolute", "join",
                                         "normalize", "resolve", "resolve_directory"}));
    EXPECT_EQ(by_group["resources"], Strings{"close"});
    EXPECT_EQ(by_group["shell"], Strings{"open"});
    EXPECT_EQ(by_group["sql"], (Strings{"close", "execute", "load", "select"}));
    EXPECT_EQ(by_group["webview"], (Strings{"get_all_webviews", "internal_toggle_devtools",
                                            "webview_position", "webview_size"}));
    EXPECT_EQ(by_group["fs"], (Strings{"copy_file",
                                       "create",
                                       "exists",
                                       "fstat",
                                       "ftruncate",
                                       "lstat",
                                       "mkdir",
                                       "open",
                                       "read",
                                       "read_dir",
                                       "read_file",
                                       "read_text_file",
                                       "read_text_file_lines",
                                       "read_text_file_lines_next",
                                       "remove",
                                       "rename",
                                       "scope-app-index",
                                       "scope-app-recursive",
                                       "seek",
                                       "size",
                                       "stat",
                                       "truncate",
                                       "unwatch",
                                       "watch",
                                       "write",
                                       "write_file",
                                       "write_text_file"}));
    // Each pair holds the number of commands, then the number of entries. The columns add up to
    // the 134 and 177 of the test above, so a changed grant has to be updated in both places.
    const std::map<std::string, std::pair<std::size_t, std::size_t>> counts = {
        {"app", {3, 3}},     {"dialog", {5, 5}},  {"event", {4, 4}},   {"fs", {27, 69}},
        {"image", {5, 5}},   {"menu", {22, 22}},  {"path", {8, 8}},    {"resources", {1, 1}},
        {"shell", {1, 1}},   {"sql", {4, 5}},     {"store", {14, 14}}, {"tray", {11, 11}},
        {"webview", {4, 4}}, {"window", {25, 25}}};
    EXPECT_EQ(by_group.size(), counts.size());
    for (const auto& [group, expected] : counts) {
        EXPECT_EQ(by_group[group].size(), expected.first) << group;
        EXPECT_EQ(entries_by_group[group], expected.second) << group;
    }
    // Window grants take in internal_toggle_maximize but not set_title, which matches the refused
    // window_setter row of the permission check.
    EXPECT_FALSE(main_set().allowed_commands.contains("plugin:window|set_title"));
    EXPECT_TRUE(main_set().allowed_commands.contains("plugin:window|internal_toggle_maximize"));
}

struct EntryCount {
    std::string command;
    std::size_t entries;
};

void PrintTo(const EntryCount& c, std::ostream* os) { *os << c.command << " x" << c.entries; }

// Checks how many grants reach a single command, where the test above just has sums for each
// group.
class EntriesPerCommand : public testing::TestWithParam<EntryCount> {};

TEST_P(EntriesPerCommand, OneEntryPerGrantThatReachesIt) {
    // The set is const, so the lookup uses at(), which throws for a name without an entry and so
    // fails the row.
    EXPECT_EQ(main_set().allowed_commands.at(GetParam().command).size(), GetParam().entries);
}

// The fs rows cover all 27 fs commands: 2 with five entries, 3 with four, 5 with three, 15 with
// two and 2 with one, which makes 10 + 12 + 15 + 30 + 2 = 69, the fs total above. The other groups
// are just sampled.
std::vector<EntryCount> entry_table() {
    std::vector<EntryCount> rows;
    const auto add = [&rows](std::size_t entries, std::initializer_list<std::string> commands) {
        for (const auto& command : commands) rows.push_back({command, entries});
    };
    add(5, {"plugin:fs|exists", "plugin:fs|read_dir"});
    add(4, {"plugin:fs|fstat", "plugin:fs|lstat", "plugin:fs|stat"});
    add(3, {"plugin:fs|mkdir", "plugin:fs|read_file", "plugin:fs|read_text_file",
            "plugin:fs|read_text_file_lines", "plugin:fs|read_text_file_lines_next"});
    add(2, {"plugin:fs|copy_file", "plugin:fs|create", "plugin:fs|ftruncate", "plugin:fs|open",
            "plugin:fs|read", "plugin:fs|remove", "plugin:fs|rename", "plugin:fs|seek",
            "plugin:fs|size", "plugin:fs|truncate", "plugin:fs|unwatch", "plugin:fs|watch",
            "plugin:fs|write", "plugin:fs|write_file", "plugin:fs|write_text_file",
            "plugin:sql|load"});
    add(1, {"plugin:fs|scope-app-index", "plugin:fs|scope-app-recursive", "plugin:sql|execute",
            "plugin:sql|select", "plugin:dialog|confirm", "plugin:app|version",
            "plugin:store|get_store", "plugin:window|title"});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(MainWindow, EntriesPerCommand, testing::ValuesIn(entry_table()),
                         [](const auto& info) {
                             // Drops the seven characters of "plugin:" and turns what GoogleTest
                             // does not accept in a name into underscores, so
                             // "plugin:fs|scope-app-index" becomes fs_scope_app_index.
                             std::string name = info.param.command.substr(7);
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Scope entries from the grants are appended in order and repeats are kept: the two $DESKTOP paths
// and the two $RESOURCE paths each occur three times, which gives twelve. Removing duplicates or
// reordering grants would change this list.
TEST(MainWindowPermissions, FsGlobalScopeListsDesktopAndResourceWithRepetitions) {
    const PermissionScope* fs = global_scope(main_set(), "fs");
    ASSERT_NE(fs, nullptr);
    Strings paths;
    for (const auto& entry : fs->allow) paths.push_back(entry.at("path").get<std::string>());
    EXPECT_EQ(paths, (Strings{"$DESKTOP", "$DESKTOP/**", "$DESKTOP", "$DESKTOP/**", "$RESOURCE",
                              "$RESOURCE/**", "$RESOURCE", "$RESOURCE/**", "$DESKTOP",
                              "$DESKTOP/**", "$RESOURCE", "$RESOURCE/**"}));
    EXPECT_TRUE(fs->deny.empty());
    // A service without scope entries yields null, not an empty scope, so callers have to test the
    // pointer. The shell service does have a granted command, "open", and still has no scope.
    EXPECT_EQ(global_scope(main_set(), "shell"), nullptr);
    EXPECT_EQ(main_set().global_scopes.size(), 1u);
    // No grant here carries a scope id, so there is no command scope to find under any number.
    EXPECT_EQ(command_scope(main_set(), 1), nullptr);
}

// A lookup returns the entries that admit the call, and an empty result means refusal. The grants
// have no web view pattern, so "other" and even an empty web view label change nothing, while the
// window label must match exactly and the origin must be local.
TEST(LookupGrants, AdmitsLocalCallsFromMainWhateverTheWebViewLabel) {
    EXPECT_EQ(
        lookup_grants(main_set(), "plugin:fs|exists", "main", "main", CallOrigin::local()).size(),
        5u);
    EXPECT_EQ(
        lookup_grants(main_set(), "plugin:sql|load", "main", "other", CallOrigin::local()).size(),
        2u);
    EXPECT_EQ(
        lookup_grants(main_set(), "plugin:dialog|confirm", "main", "", CallOrigin::local()).size(),
        1u);
    EXPECT_TRUE(
        lookup_grants(main_set(), "plugin:dialog|confirm", "Main", "main", CallOrigin::local())
            .empty());
    EXPECT_TRUE(
        lookup_grants(main_set(), "plugin:dialog|confirm", "main2", "main", CallOrigin::local())
            .empty());
    EXPECT_TRUE(lookup_grants(main_set(), "plugin:dialog|confirm", "main", "main",
                              CallOrigin::remote("https://x.test/"))
                    .empty());
}

// Builds one entry by hand. An empty argument adds no pattern at all, which is not the same as a
// pattern compiled from empty text. The patterns are dereferenced unchecked, so callers must pass
// ones that compile.
AllowedCommand grant(CallContext context, std::string window, std::string webview = {}) {
    AllowedCommand entry{std::move(context), {}, {}, std::nullopt};
    if (!window.empty()) entry.window_patterns.push_back(*LabelPattern::compile(window));
    if (!webview.empty()) entry.webview_patterns.push_back(*LabelPattern::compile(webview));
    return entry;
}

// One name has a local grant, a remote grant for hosts under example.com and a denial for a single
// such host. The local call and the "ok" host each get the one entry whose context fits. The
// "evil" host fits the remote grant as well as the denial, and the denial wins. The last host fits
// no grant, so it is refused without any denial.
TEST(LookupGrants, DeniedEntryRefusesOnlyTheOriginItsContextMatches) {
    PermissionSet set;
    set.allowed_commands["plugin:x|y"] = {
        grant({}, "main"), grant({CallContext::Kind::remote, "https://*.example.com/*"}, "main")};
    // The window pattern "*" matches "main" too, so it is the context alone that keeps this denial
    // away from local calls.
    set.denied_commands["plugin:x|y"] = {
        grant({CallContext::Kind::remote, "https://evil.example.com/*"}, "*")};

    EXPECT_EQ(lookup_grants(set, "plugin:x|y", "main", "main", CallOrigin::local()).size(), 1u);
    EXPECT_EQ(lookup_grants(set, "plugin:x|y", "main", "main",
                            CallOrigin::remote("https://ok.example.com/p"))
                  .size(),
              1u);
    EXPECT_TRUE(lookup_grants(set, "plugin:x|y", "main", "main",
                              CallOrigin::remote("https://evil.example.com/p"))
                    .empty());
    EXPECT_TRUE(
        lookup_grants(set, "plugin:x|y", "main", "main", CallOrigin::remote("https://other.test/p"))
            .empty());
}

// One matching label is enough: the window "other" misses "main", but the web view "side-1" fits
// "side-*". In the second call the web view is named "main", which does not help, because window
// patterns are not tried on web view labels.
TEST(LookupGrants, WebViewPatternAdmitsWhenTheWindowPatternDoesNot) {
    PermissionSet set;
    set.allowed_commands["plugin:x|y"] = {grant({}, "main", "side-*")};
    EXPECT_EQ(lookup_grants(set, "plugin:x|y", "other", "side-1", CallOrigin::local()).size(), 1u);
    EXPECT_TRUE(lookup_grants(set, "plugin:x|y", "other", "main", CallOrigin::local()).empty());
}

}  // namespace
}  // namespace brevantel::config
