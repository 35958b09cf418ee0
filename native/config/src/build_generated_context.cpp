// Builds the compiled-in configuration, straight line, in a fixed order:
// identity, window, build and packaging, app section, package information,
// manifests and permission set, permission check, then the record itself.
// Texts are owned copies; the icon pixels and page scripts stay where the
// program's read-only data holds them.

#include <utility>

#include "brevantel/config/checked_allocation.h"
#include "brevantel/config/permission_resolution.h"
#include "brevantel/config/shell_config.h"
#include "build_failure.h"

namespace brevantel::config {
namespace {

constexpr std::string_view kProductName = "brevantel";
constexpr std::string_view kIdentifier = "com.brevantel.app";
constexpr std::string_view kFrontendFolder = "../src";
constexpr std::string_view kIconFiles[] = {"icons/32x32.png", "icons/128x128.png",
                                           "icons/128x128@2x.png", "icons/icon.icns",
                                           "icons/icon.ico"};
constexpr std::string_view kAuthors = "you";
constexpr std::string_view kDescription = "Counter app";
constexpr std::string_view kPackageName = "brevantel_shell_lib";

// Returns the parsed version or throws: a parse error `x` ends up in the report as `Error("x")`
// after the unwrap prefix.
SemanticVersion unwrap_version(std::string_view text) {
    SemanticVersionParse parsed = parse_semantic_version(text);
    if (!parsed.version) detail::fail_unwrap("Error(\"" + parsed.error + "\")");
    return std::move(*parsed.version);
}

}  // namespace

void build_generated_context(ShellConfig& storage, const ContextSources& sources) {
    // Declared first so that it covers every allocation below on this thread; leaving the
    // function, even by an exception, restores the previous state.
    const AllocationFailureIsFatal allocation_guard;

    // The version text is copied here unparsed; unwrap_version checks it further down, before the
    // record is touched.
    Identity identity{std::string(kProductName), std::string(sources.version_text),
                      std::string(kIdentifier)};

    WindowSettings window = main_window_settings();

    BuildSection build{std::string(kFrontendFolder)};
    PackagingSection packaging;
    packaging.icon_files.assign(std::begin(kIconFiles), std::end(kIconFiles));
    packaging.webview_install_mode = WebViewInstallMode{};

    AppSection app;
    app.windows.push_back(std::move(window));
    app.page_pattern = PagePattern{};
    app.with_global_bridge = true;

    const assets::AssetStore& asset_store = assets::embedded_asset_store();

    // The last three fields are views, valid because the constants have static storage. Parsing
    // comes before the permission work, so if both the version and the label pattern are bad, the
    // version is reported.
    PackageInfo package_info{std::string(kProductName), unwrap_version(sources.version_text),
                             kAuthors, kDescription, kPackageName};

    ServiceManifests manifests = build_service_manifests();
    // Must run before the manifests are moved into the check below, since resolving the grants
    // reads them.
    PermissionSet permissions =
        resolve_permission_set(manifests, main_window_grants(), sources.window_label_pattern);

    PermissionCheck permission_check(std::move(manifests), std::move(permissions));

    // An unparsable version or label pattern has thrown by now, so such a failure leaves `storage`
    // as the caller passed it.
    storage.configuration = Configuration{
        std::move(identity), std::move(app), std::move(build), std::move(packaging), {}};
    storage.package_info = std::move(package_info);
    // Cleared explicitly because the caller's record may already hold an icon.
    storage.application_icon.reset();
    storage.default_window_icon = default_window_icon();
    // Only the address is kept, so the record does not own the store.
    storage.asset_store = &asset_store;
    storage.permission_check = std::move(permission_check);
    storage.page_scripts = service_page_scripts();
}

// Catches nothing: a ConfigurationBuildFailure passes through to the caller and the partly built
// local record is destroyed on the way.
ShellConfig context_thread_body(const ContextSources& sources) {
    ShellConfig storage;
    build_generated_context(storage, sources);
    return storage;
}

}  // namespace brevantel::config
