#pragma once

// The program's compiled-in configuration: identity, the window "main", the
// pages' security switches, the permission data, the default window icon and
// the services' page scripts. Nothing is read from a file: the record is
// assembled from constants and read-only tables, once, on the configuration
// thread, and never changes afterwards.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brevantel/assets/asset_store.h"
#include "brevantel/config/page_scripts.h"
#include "brevantel/config/permission_check.h"
#include "brevantel/config/semantic_version.h"
#include "brevantel/config/window_icon.h"
#include "brevantel/config/window_settings.h"

namespace brevantel::config {

struct Identity {
    std::optional<std::string> product_name;
    std::optional<std::string> version;
    std::string identifier;  // names the per-user data and configuration folders
};

// One policy text, or directives by name.
using ContentSecurityPolicy =
    std::variant<std::string, std::map<std::string, std::vector<std::string>>>;

struct LocalFileProtocol {
    bool enabled = false;
    std::vector<std::string> allowed_paths;
};

// "brownfield": the bridge posts commands straight to the shell; isolation
// puts a frame, served from `isolation_folder`, in between.
struct PagePattern {
    enum class Kind { brownfield, isolation };
    Kind kind = Kind::brownfield;
    std::string isolation_folder;
};

struct TrayIconSettings {
    std::string icon_path;
    std::optional<std::string> tooltip;
};

struct AppSection {
    std::vector<WindowSettings> windows;
    std::optional<ContentSecurityPolicy> content_security_policy;
    std::optional<ContentSecurityPolicy> dev_content_security_policy;
    bool freeze_prototype = false;
    LocalFileProtocol local_file_protocol;
    PagePattern page_pattern;
    std::vector<nlohmann::json> capabilities;
    std::optional<std::map<std::string, std::string>> extra_response_headers;
    std::optional<TrayIconSettings> tray_icon;
    bool with_global_bridge = false;
};

struct BuildSection {
    std::string frontend_folder;  // relative to the native project's folder
};

// How the web view's runtime gets installed; only a fixed runtime carries a
// folder (and would make the shell point the web view at it).
struct WebViewInstallMode {
    enum class Kind {
        download_bootstrapper,
        embed_bootstrapper,
        offline_installer,
        fixed_runtime,
        skip
    };
    Kind kind = Kind::download_bootstrapper;
    std::string fixed_runtime_folder;
};

struct PackagingSection {
    std::vector<std::string> icon_files;
    WebViewInstallMode webview_install_mode;
};

struct Configuration {
    Identity identity;
    AppSection app;
    BuildSection build;
    PackagingSection packaging;
    std::map<std::string, nlohmann::json, std::less<>> service_settings;
};

struct PackageInfo {
    std::string name;
    SemanticVersion version;
    std::string_view authors;
    std::string_view description;
    std::string_view package_name;
};

struct ShellConfig {
    Configuration configuration;
    PackageInfo package_info;
    std::optional<std::vector<std::uint8_t>> application_icon;
    WindowIcon default_window_icon;
    // The pages' files, answered for every request to the local origin.
    const assets::AssetStore* asset_store = nullptr;
    PermissionCheck permission_check;
    std::span<const ServicePageScript> page_scripts;
};

// The compiled-in values the builder parses. Only tests pass others, to reach
// the fatal paths.
struct ContextSources {
    std::string_view version_text = "1.3.6";
    std::string_view window_label_pattern = "main";
};

// A place in the build's source. (The builtins, unlike std::source_location,
// also work with the clang of the fuzz build.)
struct BuildPlace {
    const char* file = __builtin_FILE();
    unsigned line = __builtin_LINE();
    const char* file_name() const { return file; }
};

// A fatal error while building: the build unwinds, releasing what it made.
// what() is the message of the fatal-error report ("called `Result::unwrap()`
// on an `Err` value: ..."), where() the place in the build that failed.
class ConfigurationBuildFailure : public std::runtime_error {
public:
    ConfigurationBuildFailure(const std::string& message, BuildPlace where)
        : std::runtime_error(message), where_(where) {}
    const BuildPlace& where() const { return where_; }

private:
    BuildPlace where_;
};

// Fills `storage` completely from compiled-in values. Failures are fatal: an
// unparsable version or label pattern throws ConfigurationBuildFailure, a
// failed allocation reports and aborts the process.
void build_generated_context(ShellConfig& storage, const ContextSources& sources = {});

// The body of config_thread: builds the record and returns it. A fatal error
// leaves it as ConfigurationBuildFailure, whose text the thread reports on
// standard error before the program ends with exit code 101.
ShellConfig context_thread_body(const ContextSources& sources = {});

}  // namespace brevantel::config
