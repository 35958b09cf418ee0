// The manifests of the built-in command groups and of the services whose
// manifest is nothing but command pairs and a default set. Command lists are
// in byte order; default-set lists keep their stored order.

#include <array>
#include <string>

#include "manifest_rules.h"

namespace brevantel::config {
namespace {

using detail::add_command_pairs;
using detail::default_set_allowing;
using Names = std::span<const std::string_view>;

// Shared by the nine "core:" rows of kPairedManifests; the other rows bring their own text.
constexpr std::string_view kBuiltinDefaultText = "Default permissions for the plugin.";

// The app group's command that reports the version of the window toolkit.
constexpr std::string_view kToolkitVersionCommand = "toolkit_version";

// The toolkit version name comes from one constant because the default list below uses it too,
// which keeps both spellings equal. A renamed constant would also have to be moved to keep the
// byte order: it now stands between "set_app_theme" and "version".
constexpr std::string_view kAppCommands[] = {"app_hide", "app_show",      "default_window_icon",
                                             "name",     "set_app_theme", kToolkitVersionCommand,
                                             "version"};
// Covers three of the seven commands. app_hide, app_show, default_window_icon and set_app_theme
// are left out and so are not part of the default set.
constexpr std::string_view kAppDefaults[] = {"version", "name", kToolkitVersionCommand};

constexpr std::string_view kEventCommands[] = {"emit", "emit_to", "listen", "unlisten"};
// Holds the same four names as the command list, in another order, so the whole group is in its
// default set.
constexpr std::string_view kEventDefaults[] = {"listen", "unlisten", "emit", "emit_to"};

constexpr std::string_view kImageCommands[] = {"from_bytes", "from_path", "new", "rgba", "size"};
// All five image commands are in the default set. A command added above does not join it by
// itself; it has to be entered here as well.
constexpr std::string_view kImageDefaults[] = {"new", "from_bytes", "from_path", "rgba", "size"};

// In byte order '_' (0x5F) comes before the lowercase letters, so "set_as_window_menu" precedes
// "set_as_windows_menu_for_nsapp", whose next character is 's'. A shorter name also comes before a
// longer one that starts with it, as "remove" does before "remove_at".
constexpr std::string_view kMenuCommands[] = {"append",
                                              "create_default",
                                              "get",
                                              "insert",
                                              "is_checked",
                                              "is_enabled",
                                              "items",
                                              "new",
                                              "popup",
                                              "prepend",
                                              "remove",
                                              "remove_at",
                                              "set_accelerator",
                                              "set_as_app_menu",
                                              "set_as_help_menu_for_nsapp",
                                              "set_as_window_menu",
                                              "set_as_windows_menu_for_nsapp",
                                              "set_checked",
                                              "set_enabled",
                                              "set_icon",
                                              "set_text",
                                              "text"};
// Lists all 22 menu commands, so this group has no command outside its default set. The order
// differs from the one above, so compare the two as sets when changing either.
constexpr std::string_view kMenuDefaults[] = {"new",
                                              "append",
                                              "prepend",
                                              "insert",
                                              "remove",
                                              "remove_at",
                                              "items",
                                              "get",
                                              "popup",
                                              "create_default",
                                              "set_as_app_menu",
                                              "set_as_window_menu",
                                              "text",
                                              "set_text",
                                              "is_enabled",
                                              "set_enabled",
                                              "set_accelerator",
                                              "set_as_windows_menu_for_nsapp",
                                              "set_as_help_menu_for_nsapp",
                                              "is_checked",
                                              "set_checked",
                                              "set_icon"};

constexpr std::string_view kPathCommands[] = {
    "basename", "dirname",   "extname", "is_absolute",
    "join",     "normalize", "resolve", "resolve_directory"};
// All eight path commands appear here, starting with resolve_directory, which is last in the
// command list.
constexpr std::string_view kPathDefaults[] = {
    "resolve_directory", "resolve", "normalize", "join",
    "dirname",           "extname", "basename",  "is_absolute"};

// There is no separate default list for this group: its table row passes this array both as the
// commands and as the defaults. A second command added here would therefore enter the default set
// at once.
constexpr std::string_view kResourcesCommands[] = {"close"};

constexpr std::string_view kTrayCommands[] = {"get_by_id",
                                              "new",
                                              "remove_by_id",
                                              "set_icon",
                                              "set_icon_as_template",
                                              "set_menu",
                                              "set_show_menu_on_left_click",
                                              "set_temp_dir_path",
                                              "set_title",
                                              "set_tooltip",
                                              "set_visible"};
// Covers all eleven tray commands, the setters included.
constexpr std::string_view kTrayDefaults[] = {"new",
                                              "get_by_id",
                                              "remove_by_id",
                                              "set_icon",
                                              "set_menu",
                                              "set_tooltip",
                                              "set_title",
                                              "set_visible",
                                              "set_temp_dir_path",
                                              "set_icon_as_template",
                                              "set_show_menu_on_left_click"};

// The names carry "webview" in several places, which scatters related commands in byte order:
// "set_webview_size" stands among the setters and "webview_size" near the end. They are separate
// commands, and only the latter is in the default set.
constexpr std::string_view kWebviewCommands[] = {"clear_all_browsing_data",
                                                 "create_webview",
                                                 "create_webview_window",
                                                 "get_all_webviews",
                                                 "internal_toggle_devtools",
                                                 "print",
                                                 "reparent",
                                                 "set_webview_focus",
                                                 "set_webview_position",
                                                 "set_webview_size",
                                                 "set_webview_zoom",
                                                 "webview_close",
                                                 "webview_hide",
                                                 "webview_position",
                                                 "webview_show",
                                                 "webview_size"};
// Covers four of the sixteen commands: three that query webviews, and internal_toggle_devtools.
// Creating, closing, moving, resizing and the other commands stay outside the default set.
constexpr std::string_view kWebviewDefaults[] = {"get_all_webviews", "webview_position",
                                                 "webview_size", "internal_toggle_devtools"};

// The longest list, and the one where byte order is easiest to miss: "set_max_size" comes before
// "set_maximizable" because '_' sorts below 'i', and "set_min_size" before "set_minimizable" for
// the same reason. Names such as close, set_icon and is_enabled also occur in other groups, so a
// command name is unique only within its group.
constexpr std::string_view kWindowCommands[] = {"available_monitors",
                                                "center",
                                                "close",
                                                "create",
                                                "current_monitor",
                                                "cursor_position",
                                                "destroy",
                                                "get_all_windows",
                                                "hide",
                                                "inner_position",
                                                "inner_size",
                                                "internal_toggle_maximize",
                                                "is_closable",
                                                "is_decorated",
                                                "is_enabled",
                                                "is_focused",
                                                "is_fullscreen",
                                                "is_maximizable",
                                                "is_maximized",
                                                "is_minimizable",
                                                "is_minimized",
                                                "is_resizable",
                                                "is_visible",
                                                "maximize",
                                                "minimize",
                                                "monitor_from_point",
                                                "outer_position",
                                                "outer_size",
                                                "primary_monitor",
                                                "request_user_attention",
                                                "scale_factor",
                                                "set_always_on_bottom",
                                                "set_always_on_top",
                                                "set_closable",
                                                "set_content_protected",
                                                "set_cursor_grab",
                                                "set_cursor_icon",
                                                "set_cursor_position",
                                                "set_cursor_visible",
                                                "set_decorations",
                                                "set_effects",
                                                "set_enabled",
                                                "set_focus",
                                                "set_fullscreen",
                                                "set_icon",
                                                "set_ignore_cursor_events",
                                                "set_max_size",
                                                "set_maximizable",
                                                "set_min_size",
                                                "set_minimizable",
                                                "set_position",
                                                "set_progress_bar",
                                                "set_resizable",
                                                "set_shadow",
                                                "set_size",
                                                "set_size_constraints",
                                                "set_skip_taskbar",
                                                "set_theme",
                                                "set_title",
                                                "set_title_bar_style",
                                                "set_visible_on_all_workspaces",
                                                "show",
                                                "start_dragging",
                                                "start_resize_dragging",
                                                "theme",
                                                "title",
                                                "toggle_maximize",
                                                "unmaximize",
                                                "unminimize"};
// Apart from the last entry these 25 names are queries; no set_ command is among them. The last
// one, internal_toggle_maximize, is a different command from toggle_maximize, which stays outside
// the default set along with maximize and unmaximize.
constexpr std::string_view kWindowDefaults[] = {"get_all_windows",
                                                "scale_factor",
                                                "inner_position",
                                                "outer_position",
                                                "inner_size",
                                                "outer_size",
                                                "is_fullscreen",
                                                "is_minimized",
                                                "is_maximized",
                                                "is_focused",
                                                "is_decorated",
                                                "is_resizable",
                                                "is_maximizable",
                                                "is_minimizable",
                                                "is_closable",
                                                "is_visible",
                                                "is_enabled",
                                                "title",
                                                "current_monitor",
                                                "primary_monitor",
                                                "monitor_from_point",
                                                "available_monitors",
                                                "cursor_position",
                                                "theme",
                                                "internal_toggle_maximize"};

constexpr std::string_view kDialogCommands[] = {"ask", "confirm", "message", "open", "save"};
// All five dialogs are listed, as the description in the table row says. Dropping one here would
// make that text untrue.
constexpr std::string_view kDialogDefaults[] = {"ask", "confirm", "message", "save", "open"};

constexpr std::string_view kShellCommands[] = {"execute", "kill", "open", "spawn", "stdin_write"};
// Only open is in the default set; execute, kill, spawn and stdin_write are left out. The
// description in the table row speaks of the open function alone, so the two have to change
// together.
constexpr std::string_view kShellDefaults[] = {"open"};

constexpr std::string_view kSqlCommands[] = {"close", "execute", "load", "select"};
// Leaves out execute, the one command of the four that is missing here. The row's description
// names reading, loading and closing, which correspond to select, load and close.
constexpr std::string_view kSqlDefaults[] = {"close", "load", "select"};

constexpr std::string_view kStoreCommands[] = {"clear", "delete", "entries", "get",   "get_store",
                                               "has",   "keys",   "length",  "load",  "reload",
                                               "reset", "save",   "set",     "values"};
// All 14 store commands are included, those that change or remove data as well, in line with the
// row's text about every operation.
constexpr std::string_view kStoreDefaults[] = {"load",    "get_store", "set",    "get",  "has",
                                               "delete",  "clear",     "reset",  "keys", "values",
                                               "entries", "length",    "reload", "save"};

// A manifest made of command pairs and a default set over some of them.
struct PairedManifest {
    // The name the manifest is stored under. Groups that belong to the umbrella set start with
    // "core:", and bridge_group_name strips that prefix.
    std::string_view key;
    // Both spans only refer to the arrays above, which exist for the whole run, and take their
    // lengths from them. Adding a name to an array therefore needs no change in the table.
    Names commands;
    // Expected to name commands from the same row; neither the type nor the table checks this, so
    // a misspelt name would compile.
    Names default_commands;
    // Passed on as the description of the default set. It is plain text and is not derived from
    // default_commands.
    std::string_view default_text;
};

// One row gives one manifest in build_service_manifests. The keys have to be unique, since they
// become the keys of the result. A new "core:" row joins the umbrella set only if its ":default"
// name is also added to kCoreDefaultMembers. The "core" and "fs" manifests are missing here
// because each has a builder of its own.
const PairedManifest kPairedManifests[] = {
    {"core:app", kAppCommands, kAppDefaults, kBuiltinDefaultText},
    {"core:event", kEventCommands, kEventDefaults, kBuiltinDefaultText},
    {"core:image", kImageCommands, kImageDefaults, kBuiltinDefaultText},
    {"core:menu", kMenuCommands, kMenuDefaults, kBuiltinDefaultText},
    {"core:path", kPathCommands, kPathDefaults, kBuiltinDefaultText},
    {"core:resources", kResourcesCommands, kResourcesCommands, kBuiltinDefaultText},
    {"core:tray", kTrayCommands, kTrayDefaults, kBuiltinDefaultText},
    {"core:webview", kWebviewCommands, kWebviewDefaults, kBuiltinDefaultText},
    {"core:window", kWindowCommands, kWindowDefaults, kBuiltinDefaultText},
    {"dialog", kDialogCommands, kDialogDefaults,
     "Configures the kinds of dialog available from the dialog service: all of them are enabled."},
    {"shell", kShellCommands, kShellDefaults,
     "Exposes the open function by default, without a pre-configured scope: it opens web links "
     "(http and https) and tel and mailto links."},
    {"sql", kSqlCommands, kSqlDefaults,
     "Enables every reading operation of the SQL service and allows loading or closing a "
     "connection."},
    {"store", kStoreCommands, kStoreDefaults,
     "Enables every operation of the key-value store by default."},
};

// The umbrella entry names the built-in groups' default sets.
constexpr std::string_view kCoreDefaultMembers[] = {
    "core:path:default",      "core:event:default", "core:window:default",
    "core:webview:default",   "core:app:default",   "core:image:default",
    "core:resources:default", "core:menu:default",  "core:tray:default"};

// Builds the umbrella manifest, which has a default set but no command pairs of its own. Its
// members are names of other sets, each made of a table key and ":default", such as
// "core:window:default".
ServiceManifest build_core_manifest() {
    ServicePermissionSet set{"default", "Default core plugins set which includes:\n", {}};
    for (std::string_view member : kCoreDefaultMembers) {
        // Text and members grow in the same loop, so the description lists exactly the sets that
        // are included, in the same order. The first line added is "- 'core:path:default'", and
        // each one ends with a line break, the last included.
        set.set_text += "- '" + std::string(member) + "'\n";
        set.set_members.emplace_back(member);
    }
    ServiceManifest manifest;
    // The set is moved because it is not used again; the rest of the manifest keeps its default
    // values.
    manifest.default_set = std::move(set);
    return manifest;
}

}  // namespace

// Turns "core:window" into "window" and returns "dialog" unchanged. The plain key "core" is also
// returned as it is, because the prefix includes the colon. The result is a view into the
// argument, so the caller has to keep the key's storage alive.
std::string_view bridge_group_name(std::string_view manifest_key) {
    constexpr std::string_view kBuiltinPrefix = "core:";
    return manifest_key.starts_with(kBuiltinPrefix) ? manifest_key.substr(kBuiltinPrefix.size())
                                                    : manifest_key;
}

// Assembles 15 manifests: the umbrella "core", one for each of the 13 table rows, and "fs". Each
// call builds a fresh collection that the caller owns.
ServiceManifests build_service_manifests() {
    ServiceManifests manifests;
    manifests.emplace("core", build_core_manifest());
    for (const PairedManifest& table : kPairedManifests) {
        ServiceManifest manifest;
        // The full command list produces the pairs, while the shorter or equal default list goes
        // into the default set on the next line. A command outside the defaults thus still has its
        // pair and can be granted separately.
        add_command_pairs(manifest, table.commands);
        manifest.default_set = default_set_allowing(table.default_text, table.default_commands);
        // The key is a view and needs an explicit conversion to std::string. The manifest is local
        // to this round of the loop, so moving it out costs nothing.
        manifests.emplace(std::string(table.key), std::move(manifest));
    }
    // Has to follow the loop, which creates the "shell" entry. Run earlier, operator[] would
    // create an empty entry, and the later emplace would keep that one and drop the manifest with
    // the commands. The key must also match the table row exactly; otherwise the schema would land
    // in a separate entry without commands.
    manifests["shell"].scope_schema = detail::shell_scope_entry_schema();
    // The fs manifest comes complete from its own builder, so nothing is added to it here.
    manifests.emplace("fs", detail::build_fs_manifest());
    return manifests;
}

}  // namespace brevantel::config
