// The file-system service's manifest. Besides the command pairs it has
// permissions that group commands, permissions that carry path scopes (three
// per base directory, generated), and six named sets per folder word.

#include <string>
#include <utility>
#include <vector>

#include "manifest_rules.h"

namespace brevantel::config::detail {
namespace {

using Names = std::span<const std::string_view>;

// Names are spelled with underscores here, and add_command_pairs turns each one into an allow and
// a deny permission with a dashed id: read_dir gives allow-read-dir and deny-read-dir.
constexpr std::string_view kFsCommands[] = {"copy_file",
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
                                            "seek",
                                            "size",
                                            "stat",
                                            "truncate",
                                            "unwatch",
                                            "watch",
                                            "write",
                                            "write_file",
                                            "write_text_file"};

// Allow permissions that allow more than their own command.
constexpr std::string_view kReadTextFileLinesAllows[] = {"read_text_file_lines",
                                                         "read_text_file_lines_next"};
// Granting allow-write-file therefore admits open and write as well, while deny-write-file still
// names write_file alone.
constexpr std::string_view kWriteFileAllows[] = {"write_file", "open", "write"};

// Everything in kReadFiles plus read_dir, watch and unwatch. The size command is not included, so
// a holder of read-all gets it only through read-meta or allow-size.
constexpr std::string_view kReadAll[] = {"read_dir",
                                         "read_file",
                                         "read",
                                         "open",
                                         "read_text_file",
                                         "read_text_file_lines",
                                         "read_text_file_lines_next",
                                         "seek",
                                         "stat",
                                         "lstat",
                                         "fstat",
                                         "exists",
                                         "watch",
                                         "unwatch"};
// Directory listing and metadata only; no command here returns file contents.
constexpr std::string_view kReadDirs[] = {"read_dir", "stat", "lstat", "fstat", "exists"};
constexpr std::string_view kReadFiles[] = {"read_file",
                                           "read",
                                           "open",
                                           "read_text_file",
                                           "read_text_file_lines",
                                           "read_text_file_lines_next",
                                           "seek",
                                           "stat",
                                           "lstat",
                                           "fstat",
                                           "exists"};
// The commands of kReadDirs plus size. The -meta sets in add_folder_sets are built on this group,
// so a command added here reaches all of them.
constexpr std::string_view kReadMeta[] = {"read_dir", "stat", "lstat", "fstat", "exists", "size"};
// The commands of kWriteFiles plus mkdir. Neither list holds open, which comes with the read-all
// and read-files groups, allow-write-file or its own allow-open.
constexpr std::string_view kWriteAll[] = {"mkdir",      "create",         "copy_file", "remove",
                                          "rename",     "truncate",       "ftruncate", "write",
                                          "write_file", "write_text_file"};
constexpr std::string_view kWriteFiles[] = {"create", "copy_file",  "remove",
                                            "rename", "truncate",   "ftruncate",
                                            "write",  "write_file", "write_text_file"};
// These two lists end with a scope permission's identifier stored as a
// command name; the permission set carries it as "plugin:fs|scope-app-...".
constexpr std::string_view kCreateAppSpecificDirs[] = {"mkdir", "scope-app-index"};
// Narrower than kReadAll: it reads whole files or lines and lists directories, but leaves out
// open, read, seek, the stat commands and watching.
constexpr std::string_view kReadAppSpecificDirsRecursive[] = {"read_dir",
                                                              "read_file",
                                                              "read_text_file",
                                                              "read_text_file_lines",
                                                              "read_text_file_lines_next",
                                                              "exists",
                                                              "scope-app-recursive"};

// One row of the table below. The text is only the first half of the description, and the commands
// are a view of one of the constant arrays above.
struct CommandGroup {
    std::string_view id;
    Names commands;
    std::string_view text;
};

// The leading space matters because this is appended directly to a row's text, as in "This enables
// all read related commands without any pre-configured accessible paths."
constexpr std::string_view kNoPaths = " without any pre-configured accessible paths.";

// These groups carry commands but no paths; a folder set adds the paths by naming a scope
// permission next to the group. add_folder_sets refers to read-meta, read-all and write-all by
// these ids as plain strings, so renaming a row here without changing it there leaves sets whose
// member cannot be resolved.
const CommandGroup kCommandGroups[] = {
    {"read-all", kReadAll, "This enables all read related commands"},
    {"read-dirs", kReadDirs, "This enables directory read and file metadata commands"},
    {"read-files", kReadFiles, "This enables file read related commands"},
    {"read-meta", kReadMeta, "This enables all index or metadata related commands"},
    {"write-all", kWriteAll, "This enables all write related commands"},
    {"write-files", kWriteFiles, "This enables all file write related commands"},
};

// The 24 base directories of the per-directory scopes, in byte order.
constexpr std::string_view kDirectoryWords[] = {
    "appcache", "appconfig", "appdata", "applocaldata", "applog",   "audio",
    "cache",    "config",    "data",    "desktop",      "document", "download",
    "exe",      "font",      "home",    "localdata",    "log",      "picture",
    "public",   "resource",  "runtime", "temp",         "template", "video"};

// The application folders, always in this order.
constexpr std::string_view kAppFolderVariables[] = {"$APPCONFIG", "$APPDATA", "$APPLOCALDATA",
                                                    "$APPCACHE", "$APPLOG"};

// Upper-cases by shifting character codes, so "appcache" becomes "$APPCACHE". This works for the
// letters a to z only, which is all that kDirectoryWords contains; a digit or a dash in a new word
// would turn into an unrelated character.
std::string variable_of(std::string_view word) {
    std::string variable = "$";
    for (char c : word) variable += static_cast<char>(c - 'a' + 'A');
    return variable;
}

nlohmann::json path_entry(std::string path) { return nlohmann::json{{"path", std::move(path)}}; }

// Fills in the allow scope and leaves the command lists empty. The resolver relies on that
// difference: a scope without commands is added to the service's global scope, while a scope that
// comes with commands is stored for those commands alone.
ServicePermission scope_permission(std::string id, std::string text,
                                   std::vector<nlohmann::json> allow) {
    ServicePermission permission;
    permission.permission_id = std::move(id);
    permission.permission_text = std::move(text);
    permission.allow_scope = std::move(allow);
    return permission;
}

// Sets the id and the text and leaves all else at its default. command_group_permission starts
// from this and then fills in the commands.
ServicePermission text_only_permission(std::string_view id, std::string_view text) {
    ServicePermission permission;
    permission.permission_id = id;
    permission.permission_text = std::string(text);
    return permission;
}

// Sets no scope, so the resolver records these commands without a scope id.
ServicePermission command_group_permission(std::string_view id, Names commands, std::string text) {
    ServicePermission permission = text_only_permission(id, text);
    permission.allow_commands.assign(commands.begin(), commands.end());
    return permission;
}

// The generated pairs have to come first. The at() calls below throw when their id is missing, and
// running add_command_pairs later would overwrite the widened entries, since add_permission
// replaces an entry with the same id.
void add_command_permissions(ServiceManifest& manifest) {
    add_command_pairs(manifest, kFsCommands);
    // Replaces the generated one-command list, so that allowing read_text_file_lines also admits
    // read_text_file_lines_next. The separate pair for the second command stays as generated.
    manifest.permission_map.at("allow-read-text-file-lines")
        .allow_commands.assign(std::begin(kReadTextFileLinesAllows),
                               std::end(kReadTextFileLinesAllows));
    manifest.permission_map.at("allow-write-file")
        .allow_commands.assign(std::begin(kWriteFileAllows), std::end(kWriteFileAllows));
    // One permission per table row, with the shared ending added to each text.
    for (const CommandGroup& group : kCommandGroups) {
        add_permission(manifest,
                       command_group_permission(group.id, group.commands,
                                                std::string(group.text) + std::string(kNoPaths)));
    }
    // The default set in build_fs_manifest names this id and the next one, so they have to change
    // together.
    add_permission(
        manifest,
        command_group_permission(
            "create-app-specific-dirs", kCreateAppSpecificDirs,
            "Allows creating the application-specific directories (configuration, data, local "
            "data, cache and log) with mkdir, since they must be created at run time before use."));
    add_permission(manifest,
                   command_group_permission(
                       "read-app-specific-dirs-recursive", kReadAppSpecificDirsRecursive,
                       "Allows reading the application-specific base directories recursively, with "
                       "everything below them."));
}

// These entries are found by id like the others. The deny-default set in add_named_sets lists two
// of them, so their ids must match the strings used there.
void add_text_only_permissions(ServiceManifest& manifest) {
    add_permission(manifest,
                   text_only_permission(
                       "scope", "An empty permission you can use to modify the global scope."));
    add_permission(
        manifest,
        text_only_permission(
            "deny-webview-data-linux",
            "Denies read access to the `$APPLOCALDATA` folder on Linux, where the web view keeps "
            "its data and settings. Allowing this access can disclose sensitive information."));
    add_permission(
        manifest,
        text_only_permission(
            "deny-webview-data-windows",
            "Denies read access to the `$APPLOCALDATA/EBWebView` folder on Windows, where the web "
            "view keeps its data and settings. Allowing this access can disclose sensitive "
            "information."));
}

void add_directory_scopes(ServiceManifest& manifest) {
    for (std::string_view word : kDirectoryWords) {
        const std::string v = variable_of(word);
        const std::string id = "scope-" + std::string(word);
        add_permission(
            manifest,
            scope_permission(id,
                             "This scope permits access to all files and list content of top level "
                             "directories in the `" +
                                 v + "` folder.",
                             {path_entry(v), path_entry(v + "/*")}));
        // Holds the folder alone, without its children. The non-recursive -meta set uses this
        // variant, whereas the plain read and write sets use the one without a suffix.
        add_permission(
            manifest, scope_permission(id + "-index",
                                       "This scope permits to list all files and folders in the `" +
                                           v + "`folder.",
                                       {path_entry(v)}));
        // All three recursive sets of a word, for metadata, reading and writing, share this one
        // permission, so a change to its paths affects each of them.
        add_permission(
            manifest, scope_permission(id + "-recursive",
                                       "This scope permits recursive access to the complete `" + v +
                                           "` folder, including sub directories and files.",
                                       {path_entry(v), path_entry(v + "/**")}));
    }
    // Collects the entries of the five application folders into one list per variant. Each folder
    // adds two entries to top_level and recursive and one to index, which gives 10, 10 and 5, in
    // the order of kAppFolderVariables.
    std::vector<nlohmann::json> top_level, index, recursive;
    for (std::string_view v : kAppFolderVariables) {
        top_level.push_back(path_entry(std::string(v)));
        top_level.push_back(path_entry(std::string(v) + "/*"));
        index.push_back(path_entry(std::string(v)));
        recursive.push_back(path_entry(std::string(v)));
        recursive.push_back(path_entry(std::string(v) + "/**"));
    }
    // "app" is not a directory word, so the loop above does not produce its scopes.
    // add_folder_sets still derives scope names from it in the usual way, so these three ids must
    // follow the same pattern: scope-app, then the -index and -recursive forms.
    add_permission(
        manifest,
        scope_permission("scope-app",
                         "This scope permits access to all files and list content of top level "
                         "directories in the application folders.",
                         std::move(top_level)));
    add_permission(
        manifest,
        scope_permission("scope-app-index",
                         "This scope permits to list all files and folders in the application "
                         "directories.",
                         std::move(index)));
    add_permission(manifest, scope_permission(
                                 "scope-app-recursive",
                                 "This scope permits recursive access to the complete application "
                                 "folders, including sub directories and files.",
                                 std::move(recursive)));
}

// Six sets per folder word: meta, read and write access, each plain and
// recursive. `folder` is how the texts name the word's folder.
void add_folder_sets(ServiceManifest& manifest, std::string_view word, const std::string& folder) {
    // The word "desktop" gives "allow-desktop" and "scope-desktop", from which the set
    // allow-desktop-read-recursive gets the members read-all and scope-desktop-recursive.
    const std::string prefix = "allow-" + std::string(word);
    const std::string scope = "scope-" + std::string(word);
    // Each set joins one command group with one scope permission. The resolver applies the two
    // members separately: the commands are recorded for the window, and the paths go to the global
    // scope of the service. The paths are thus not tied to the group they are listed with.
    const auto set = [&manifest](std::string id, std::string_view command_group,
                                 std::string scope_id, std::string text) {
        // The aggregate takes id, text and members in that order, unlike the lambda, which takes
        // the text last.
        add_set(
            manifest,
            {std::move(id), std::move(text), {std::string(command_group), std::move(scope_id)}});
    };
    set(prefix + "-meta", "read-meta", scope + "-index",
        "This allows non-recursive read access to metadata of the " + folder +
            ", including file listing and statistics.");
    set(prefix + "-meta-recursive", "read-meta", scope + "-recursive",
        "This allows full recursive read access to metadata of the " + folder +
            ", including file listing and statistics.");
    set(prefix + "-read", "read-all", scope,
        "This allows non-recursive read access to the " + folder + ".");
    set(prefix + "-read-recursive", "read-all", scope + "-recursive",
        "This allows full recursive read access to the complete " + folder +
            ", files and subdirectories.");
    set(prefix + "-write", "write-all", scope,
        "This allows non-recursive write access to the " + folder + ".");
    set(prefix + "-write-recursive", "write-all", scope + "-recursive",
        "This allows full recursive write access to the complete " + folder +
            ", files and subdirectories.");
}

// Six sets for "app" and for each of the 24 directory words make 150, and deny-default is one
// more. A new entry in kDirectoryWords gets its scopes and its sets without further changes.
void add_named_sets(ServiceManifest& manifest) {
    // The application folders have no single variable, so the text names them in words instead of
    // going through variable_of.
    add_folder_sets(manifest, "app", "application folders");
    for (std::string_view word : kDirectoryWords)
        add_folder_sets(manifest, word, "`" + variable_of(word) + "` folder");
    add_set(manifest,
            {"deny-default",
             "Denies access to the sensitive files and folders of the window toolkit by default.",
             {"deny-webview-data-linux", "deny-webview-data-windows"}});
}

}  // namespace

// The sets and the permissions refer to each other only by id, and those ids are looked up during
// resolution, so the order of these four calls does not matter. A misspelled member is likewise
// not noticed here but when a grant that leads to it is resolved.
ServiceManifest build_fs_manifest() {
    ServiceManifest manifest;
    add_command_permissions(manifest);
    add_text_only_permissions(manifest);
    add_directory_scopes(manifest);
    add_named_sets(manifest);
    // Kept apart from set_map; the resolver checks this field first when asked for "default". The
    // members may be permissions or sets: the first two are command permissions, and deny-default
    // is a set that is expanded in turn.
    manifest.default_set = ServicePermissionSet{
        "default",
        "Grants read access to the application-specific directories (configuration, data, local "
        "data, cache and log) "
        "with everything below them, allows creating these directories with mkdir because they "
        "must be created at "
        "run time before use, and denies access to the web view's data folder on Windows.",
        {"create-app-specific-dirs", "read-app-specific-dirs-recursive", "deny-default"}};
    manifest.scope_schema = fs_scope_entry_schema();
    return manifest;
}

}  // namespace brevantel::config::detail
