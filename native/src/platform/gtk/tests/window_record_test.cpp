// The window and its web view follow the window record's fields.
#include <gtest/gtest.h>

#include <limits>

#include "brevantel/platform/gtk/host_options.h"

namespace brevantel::platform::gtk {
namespace {

// The record sets only the title and full screen, so the other expectations pin what a record
// gives when its fields are left alone. Changing a default in WindowSettings shows up here.
TEST(WindowRecord, TheProgramsWindowIsFullScreenWithDataOnDiskAndNoDeveloperTools) {
    config::WindowSettings record;
    record.title = "Brevantel";
    record.fullscreen = true;
    WindowOptions window = window_options_from(record);
    WebViewOptions view = web_view_options_from(record);
    EXPECT_EQ(window.title, "Brevantel");
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    // Empty, not 0: a position of 0 would be a request for the screen's corner.
    EXPECT_FALSE(window.x.has_value());
    EXPECT_FALSE(window.dark_theme.has_value());
    EXPECT_FALSE(view.developer_tools);
    EXPECT_FALSE(view.zoom_hot_keys);
    EXPECT_TRUE(view.keep_data_on_disk);
    EXPECT_TRUE(view.accept_drops);
    EXPECT_FALSE(view.user_agent.has_value());
    EXPECT_EQ(view.rendering, config::RenderingChoice::automatic);
}

// The web view's flags are set to the opposite of the defaults pinned in the test above, so a
// field that is no longer read fails here.
TEST(WindowRecord, EachFieldThatMeansSomethingHereIsRead) {
    config::WindowSettings record;
    record.center = true;
    // The fractions are chosen to pin the rounding: 10.4 must go down to 10 and 20.6 up to 21,
    // which neither cutting off nor rounding up would give. The width 1024.5 tells halves away
    // from zero, 1025, from rounding to even, 1024.
    record.x = 10.4;
    record.y = 20.6;
    record.width = 1024.5;
    // Only one limit of each pair is given, so a mix-up of width with height or of minimum with
    // maximum is noticed.
    record.minWidth = 640;
    record.maxHeight = 900;
    record.maximized = true;
    record.maximizable = false;
    record.minimizable = false;
    record.closable = false;
    record.alwaysOnTop = true;
    record.visibleOnAllWorkspaces = true;
    record.skipTaskbar = true;
    record.theme = config::WindowTheme::dark;
    record.userAgent = "Counter/1";
    record.dragDropEnabled = false;
    record.devtools = true;
    record.zoomHotkeysEnabled = true;
    record.incognito = true;
    record.proxyUrl = "http://proxy.local:3128";
    record.backgroundColor = config::RgbaColor{1, 2, 3, 255};
    record.platform.rendering = config::RenderingChoice::cpu;

    WindowOptions window = window_options_from(record);
    EXPECT_TRUE(window.center);
    // An empty optional compares unequal to a number, so a missing value fails the expectation
    // without being dereferenced.
    EXPECT_EQ(window.x, 10);
    EXPECT_EQ(window.y, 21);
    EXPECT_EQ(window.width, 1025);
    EXPECT_EQ(window.min_width, 640);
    EXPECT_FALSE(window.min_height.has_value());
    EXPECT_EQ(window.max_height, 900);
    EXPECT_TRUE(window.maximized);
    EXPECT_FALSE(window.maximizable);
    EXPECT_FALSE(window.minimizable);
    EXPECT_FALSE(window.closable);
    EXPECT_TRUE(window.keep_above);
    EXPECT_TRUE(window.on_all_workspaces);
    EXPECT_TRUE(window.skip_taskbar);
    EXPECT_EQ(window.dark_theme, true);

    WebViewOptions view = web_view_options_from(record);
    EXPECT_EQ(view.user_agent, "Counter/1");
    EXPECT_FALSE(view.accept_drops);
    EXPECT_TRUE(view.developer_tools);
    EXPECT_TRUE(view.zoom_hot_keys);
    EXPECT_FALSE(view.keep_data_on_disk);
    EXPECT_EQ(view.proxy_url, "http://proxy.local:3128");
    // This has to stop the test, because the next line dereferences the optional.
    ASSERT_TRUE(view.background.has_value());
    // The three colour channels differ, so a swapped order would be seen.
    EXPECT_EQ(view.background->blue, 3);
    EXPECT_EQ(view.rendering, config::RenderingChoice::cpu);
}

// Only x is given, and neither coordinate may come through.
TEST(WindowRecord, AHalfGivenPositionOrAnImpossibleSizeIsLeftToTheWindowManager) {
    config::WindowSettings record;
    record.x = 100;
    // The width is present but is not a number, so a mere check for presence would let it pass;
    // the fallback of 800 has to take over.
    record.width = std::numeric_limits<double>::quiet_NaN();
    record.alwaysOnTop = true;
    record.alwaysOnBottom = true;
    WindowOptions window = window_options_from(record);
    EXPECT_FALSE(window.x.has_value());
    EXPECT_FALSE(window.y.has_value());
    EXPECT_EQ(window.width, 800);
    EXPECT_TRUE(window.keep_above);
    EXPECT_FALSE(window.keep_below) << "on top wins over on bottom";
}

}  // namespace
}  // namespace brevantel::platform::gtk
