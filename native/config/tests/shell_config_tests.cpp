// The configuration record as the builder makes it from compiled-in data, and
// the fatal paths of the build.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "app/startup.h"
#include "brevantel/config/checked_allocation.h"
#include "brevantel/config/local_origin.h"
#include "brevantel/config/shell_config.h"

namespace brevantel::config {
namespace {

// Compares one configuration record, made from compiled-in data, with literal expected values,
// then drives the same build into failure. Tests of the finished record mostly share the one
// built() makes on first use and keeps, so they copy what they want to change. The failure tests
// call context_thread_body with altered sources and read the exception, or run the start-up path
// in a death-test child, whose exit code and standard error are compared. The two allocation tests
// set operator new under the fatal guard against operator new without it.
const ShellConfig& built() {
    static const ShellConfig config = [] {
        ShellConfig storage;
        // The builder fills a record that its caller owns. The static's initialiser runs once even
        // when threads race for it, and would run again on the next call if it threw.
        build_generated_context(storage);
        return storage;
    }();
    return config;
}

TEST(ShellConfig, IdentityAndPackageVersion) {
    const Configuration& c = built().configuration;
    EXPECT_EQ(c.identity.product_name, "brevantel");
    EXPECT_EQ(c.identity.version, "1.3.6");
    EXPECT_EQ(c.identity.identifier, "com.brevantel.app");
    const PackageInfo& p = built().package_info;
    EXPECT_EQ(p.name, "brevantel");
    // text() writes the parsed version back out. It must agree with the identity's version string
    // above, so a version change touches both records and these literals.
    EXPECT_EQ(p.version.text(), "1.3.6");
    EXPECT_TRUE(p.version.pre_release.empty());
    EXPECT_TRUE(p.version.build.empty());
    EXPECT_EQ(p.authors, "you");
    // Only the lengths are pinned, 11 and 19; editing either text means adjusting its count.
    EXPECT_EQ(p.description.size(), 11u);
    EXPECT_EQ(p.package_name.size(), 19u);
    EXPECT_FALSE(built().application_icon.has_value());
}

TEST(ShellConfig, AppBuildAndPackagingSections) {
    const Configuration& c = built().configuration;
    // Absent and empty are kept apart here: the policies are optionals without a value, while the
    // path and capability lists exist and hold nothing.
    EXPECT_FALSE(c.app.content_security_policy.has_value());
    EXPECT_FALSE(c.app.dev_content_security_policy.has_value());
    EXPECT_FALSE(c.app.freeze_prototype);
    EXPECT_FALSE(c.app.local_file_protocol.enabled);
    EXPECT_TRUE(c.app.local_file_protocol.allowed_paths.empty());
    EXPECT_EQ(c.app.page_pattern.kind, PagePattern::Kind::brownfield);
    EXPECT_TRUE(c.app.capabilities.empty());
    EXPECT_FALSE(c.app.extra_response_headers.has_value());
    EXPECT_FALSE(c.app.tray_icon.has_value());
    EXPECT_TRUE(c.app.with_global_bridge);
    EXPECT_EQ(c.build.frontend_folder, "../src");
    // Vector equality covers order as well as content, so a reordered icon list fails too.
    EXPECT_EQ(
        c.packaging.icon_files,
        (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                  "icons/icon.icns", "icons/icon.ico"}));
    EXPECT_NE(c.packaging.webview_install_mode.kind, WebViewInstallMode::Kind::fixed_runtime);
    EXPECT_TRUE(c.service_settings.empty());
}

TEST(ShellConfig, OneWindowMainThatDiffersFromDefaultsInTitleAndFullScreenOnly) {
    const auto& windows = built().configuration.app.windows;
    // Stops the test before windows[0] would read past the end of an empty list.
    ASSERT_EQ(windows.size(), 1u);
    const WindowSettings& main = windows[0];
    EXPECT_EQ(main.label, "main");
    EXPECT_EQ(main.title, "Brevantel");
    EXPECT_TRUE(main.fullscreen);
    // Proves that the two differences are real: if a default came to equal main's value, resetting
    // that field below would show nothing.
    EXPECT_NE(WindowSettings{}.title, main.title);
    EXPECT_FALSE(WindowSettings{}.fullscreen);

    // The two known differences are undone on a copy, so anything that still departs from the
    // defaults is a setting nobody listed.
    WindowSettings as_default = main;
    as_default.title = WindowSettings{}.title;
    as_default.fullscreen = false;
    const WindowSettings d;
    // Field by field against a record that names nothing.
    EXPECT_EQ(as_default.label, d.label);
    EXPECT_EQ(as_default.create, d.create);
    EXPECT_EQ(as_default.url.location, d.url.location);
    // Literals instead of d.width and d.height: a changed default could alter both sides of a
    // comparison at once and go unnoticed.
    EXPECT_EQ(as_default.width, 800);
    EXPECT_EQ(as_default.height, 600);
    EXPECT_EQ(as_default.resizable && as_default.maximizable && as_default.minimizable &&
                  as_default.closable && as_default.focus && as_default.visible &&
                  as_default.decorations && as_default.shadow && as_default.dragDropEnabled,
              true);
    EXPECT_FALSE(as_default.center || as_default.transparent || as_default.maximized ||
                 as_default.alwaysOnBottom || as_default.alwaysOnTop ||
                 as_default.visibleOnAllWorkspaces || as_default.contentProtected ||
                 as_default.skipTaskbar || as_default.hiddenTitle || as_default.acceptFirstMouse ||
                 as_default.incognito || as_default.zoomHotkeysEnabled ||
                 as_default.browserExtensionsEnabled || as_default.useHttpsScheme);
    EXPECT_FALSE(as_default.x || as_default.y || as_default.minWidth || as_default.minHeight ||
                 as_default.maxWidth || as_default.maxHeight || as_default.userAgent ||
                 as_default.windowClassname || as_default.theme || as_default.tabbingIdentifier ||
                 as_default.additionalBrowserArgs || as_default.windowEffects ||
                 as_default.parent || as_default.proxyUrl || as_default.devtools ||
                 as_default.backgroundColor);
    EXPECT_EQ(as_default.titleBarStyle, TitleBarStyle::visible);
}

TEST(StartPage, IndexHtmlLoadsTheOriginRootOtherPathsAreJoined) {
    WindowSettings window = main_window_settings();
    EXPECT_EQ(start_page_address(window), std::string(kLocalOrigin) + "/");
    // Only the location changes, so the kind chosen by main_window_settings() stays in force until
    // the last case replaces the whole url.
    window.url.location = "game/game.html";
    EXPECT_EQ(start_page_address(window), "app://localhost/game/game.html");
    // The shortcut to the root goes by the exact text: with a leading slash the same file keeps
    // its path, and the slash is not doubled.
    window.url.location = "/index.html";
    EXPECT_EQ(start_page_address(window), "app://localhost/index.html");
    window.url = {StartPage::Kind::absolute_url, "https://example.test/x"};
    EXPECT_EQ(start_page_address(window), "https://example.test/x");
}

TEST(ShellConfig, WindowIconIsThe32By32PictureReferencedInPlace) {
    const WindowIcon& icon = built().default_window_icon;
    EXPECT_EQ(icon.width, 32u);
    EXPECT_EQ(icon.height, 32u);
    // 32 x 32 pixels at 4 bytes each make 4096.
    ASSERT_EQ(icon.rgba.size(), 4096u);
    // Equal pointers show that the record refers to the shared pixels and holds no copy, so those
    // bytes must outlive the record.
    EXPECT_EQ(icon.rgba.data(), default_window_icon().rgba.data());
    bool any_opaque = false;
    // Alpha is the fourth byte of a pixel, so the scan reads offsets 3, 7, 11 and so on up to
    // 4095. One fully opaque pixel is enough.
    for (std::size_t i = 3; i < icon.rgba.size(); i += 4)
        any_opaque = any_opaque || icon.rgba[i] == 0xFF;
    EXPECT_TRUE(any_opaque) << "the decoded icon is fully transparent";
}

TEST(ShellConfig, FivePageScriptsInOrderEachDefiningItsServiceOnTheBridge) {
    const auto scripts = built().page_scripts;
    ASSERT_EQ(scripts.size(), 5u);
    const char* services[] = {"dialog", "fs", "shell", "sql", "store"};
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        EXPECT_EQ(scripts[i].service, services[i]);
        EXPECT_NE(scripts[i].source.find("window.__BREVANTEL__"), std::string_view::npos)
            << services[i];
        // The opening quote and the closing bar bound the name: for "fs" the script must contain
        // "plugin:fs| and a longer service name starting with fs would not match.
        EXPECT_NE(scripts[i].source.find(std::string("\"plugin:") + services[i] + "|"),
                  std::string_view::npos);
        EXPECT_NE(
            scripts[i].source.find(std::string("defineProperty(bridge, \"") + services[i] + "\""),
            std::string_view::npos);
    }
    EXPECT_EQ(scripts.data(), service_page_scripts().data());
}

TEST(ShellConfig, AssetStoreIsTheEmbeddedOneAndAnswersTheStartPage) {
    // An assertion, not an expectation, because the next step dereferences this pointer.
    ASSERT_EQ(built().asset_store, &assets::embedded_asset_store());
    const auto answer = assets::serve_asset_request(*built().asset_store, "/", kLocalOrigin);
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.body.find("<html"), std::string::npos);
}

TEST(ShellConfig, PermissionCheckHoldsTheManifestsAndTheSet) {
    const PermissionCheck& check = built().permission_check;
    // Both totals are exact, so adding or removing a manifest or a granted command means updating
    // them here.
    EXPECT_EQ(check.service_manifests().size(), 15u);
    EXPECT_EQ(check.permission_set().allowed_commands.size(), 134u);
}

TEST(ContextThreadBody, ReturnsTheFinishedRecord) {
    const ShellConfig config = context_thread_body();
    EXPECT_EQ(config.package_info.version.text(), "1.3.6");
    EXPECT_EQ(config.configuration.app.windows.at(0).label, "main");
}

// One spoiled input and what its failure must show: how the message begins and which source file
// it is attributed to.
struct BadSource {
    ContextSources sources;
    std::string message_start;
    std::string file;
};

TEST(ContextThreadBody, UnparsableVersionOrPatternFailsWithTheUnwrapMessageAndItsPlace) {
    // Each case spoils one source and leaves the other at its default. "1.3" lacks the third
    // version number and "[main" never closes its bracket. Version errors are placed in the
    // builder, pattern errors in the permission resolution.
    const BadSource cases[] = {
        {{.version_text = "1.3"},
         "called `Result::unwrap()` on an `Err` value: Error(\"",
         "build_generated_context.cpp"},
        {{.version_text = ""},
         "called `Result::unwrap()` on an `Err` value: Error(\"",
         "build_generated_context.cpp"},
        {{.window_label_pattern = "[main"},
         "called `Result::unwrap()` on an `Err` value: invalid label pattern",
         "permission_resolution.cpp"},
    };
    for (const BadSource& bad : cases) {
        // Caught by hand because both the message and the recorded place are inspected, which
        // EXPECT_THROW does not offer.
        try {
            (void)context_thread_body(bad.sources);
            ADD_FAILURE() << "built with " << bad.sources.version_text << " / "
                          << bad.sources.window_label_pattern;
        } catch (const ConfigurationBuildFailure& failure) {
            EXPECT_TRUE(std::string(failure.what()).starts_with(bad.message_start))
                << failure.what();
            // The compiler records the path as it was given, which varies with the build folder,
            // so only the end is compared.
            EXPECT_TRUE(std::string(failure.where().file_name()).ends_with(bad.file))
                << failure.where().file_name();
        }
    }
}

// The whole start-up path: the failure on the configuration thread, its
// report, the fixed line and exit code 101, with no window ever run.
void start_with(ContextSources sources) {
    app::StartupPlan plan;
    plan.build_config = [sources] { (void)context_thread_body(sources); };
    // Takes the place of the window loop and leaves a marker on standard error, the stream that
    // death tests match against.
    plan.run_window = []() -> std::optional<std::string> {
        std::fputs("window opened\n", stderr);
        return std::nullopt;
    };
    app::run_startup(plan);
    // Reached only when run_startup returns. The child has to exit for the test to judge it, and 0
    // sets this outcome apart from the fatal 101.
    std::exit(0);
}

TEST(ConfigBuildDeathTest, BadVersionEndsStartUpWithCode101AfterBothReports) {
    // The group (.*\n)* lets further report lines pass between the message and the fixed line,
    // while the closing $ demands that the fixed line is the last output.
    EXPECT_EXIT(start_with({.version_text = "1.3.x"}), testing::ExitedWithCode(101),
                "thread 'config-builder'.*\n"
                "called `Result::unwrap\\(\\)` on an `Err` value: Error\\(.*\n"
                "(.*\n)*"
                "error: the generated configuration failed while it was being created\n$");
}

TEST(ConfigBuildDeathTest, BadWindowPatternEndsStartUpWithCode101) {
    EXPECT_EXIT(start_with({.window_label_pattern = "ma[in"}), testing::ExitedWithCode(101),
                "called `Result::unwrap\\(\\)` on an `Err` value: invalid label pattern");
}

TEST(ConfigBuildDeathTest, CompiledInValuesStartTheWindow) {
    // The counterpart of the two tests above: the same path with default sources reaches
    // run_window, so their failures come from the spoiled input alone.
    EXPECT_EXIT(start_with({}), testing::ExitedWithCode(0), "window opened");
}

TEST(ConfigBuildDeathTest, FailedAllocationWhileBuildingAbortsWithItsSize) {
    // 1 << 62 is 4611686018427387904, the number the message must carry. The volatile size keeps
    // the compiler from dropping the unused new and delete pair, and the guard lives only in the
    // child process.
    EXPECT_DEATH(
        {
            const AllocationFailureIsFatal guard;
            volatile std::size_t huge = std::size_t{1} << 62;
            void* memory = ::operator new(huge);
            ::operator delete(memory);
        },
        "^memory allocation of 4611686018427387904 bytes failed\n$");
}

TEST(CheckedAllocation, OutsideTheBuildAFailedAllocationStillThrows) {
    // The same request without the guard: new throws, so the delete around it never runs.
    volatile std::size_t huge = std::size_t{1} << 62;
    EXPECT_THROW(::operator delete(::operator new(huge)), std::bad_alloc);
}

}  // namespace
}  // namespace brevantel::config
