// From the window record to what GTK and WebKitGTK are told. The fields that
// have no meaning on this platform are listed in docs/native-shell.md.
#include <cmath>

#include "brevantel/platform/gtk/host_options.h"

namespace brevantel::platform::gtk {
namespace {

// Rounds to the nearest whole pixel, halves away from zero: 1024.5 gives 1025 and 20.6 gives 21.
// An absent, NaN or infinite value gives an empty result, so the caller picks the fallback.
std::optional<int> pixels(const std::optional<double>& logical) {
    // The finite check has to come before lround, whose result for NaN or infinity is unspecified.
    if (!logical || !std::isfinite(*logical)) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(*logical));
}

}  // namespace

WindowOptions window_options_from(const config::WindowSettings& record) {
    WindowOptions options;
    options.label = record.label;
    options.title = record.title;
    // The fallback covers a size that is absent and one that is not finite.
    options.width = pixels(record.width).value_or(800);
    options.height = pixels(record.height).value_or(600);
    options.center = record.center;
    // One coordinate alone does not place a window, so a half-given position leaves both empty.
    if (record.x && record.y) {
        options.x = pixels(record.x);
        options.y = pixels(record.y);
    }
    options.min_width = pixels(record.minWidth);
    options.min_height = pixels(record.minHeight);
    options.max_width = pixels(record.maxWidth);
    options.max_height = pixels(record.maxHeight);
    options.fullscreen = record.fullscreen;
    options.maximized = record.maximized;
    options.resizable = record.resizable;
    options.maximizable = record.maximizable;
    options.minimizable = record.minimizable;
    options.closable = record.closable;
    options.decorations = record.decorations;
    options.focus = record.focus;
    options.visible = record.visible;
    options.keep_above = record.alwaysOnTop;
    // A window cannot be kept above and below at once; when the record asks for both, above wins.
    options.keep_below = record.alwaysOnBottom && !record.alwaysOnTop;
    options.on_all_workspaces = record.visibleOnAllWorkspaces;
    options.skip_taskbar = record.skipTaskbar;
    // Without a theme in the record dark_theme stays empty, which is not the same as false, the
    // value for a theme other than dark.
    if (record.theme) {
        options.dark_theme = *record.theme == config::WindowTheme::dark;
    }
    return options;
}

WebViewOptions web_view_options_from(const config::WindowSettings& record) {
    WebViewOptions options;
    options.rendering = record.platform.rendering;
    options.user_agent = record.userAgent;
    options.accept_drops = record.dragDropEnabled;
    options.developer_tools = record.devtools.value_or(false);
    options.zoom_hot_keys = record.zoomHotkeysEnabled;
    // The sense is inverted here: an incognito record means nothing is kept on disk.
    options.keep_data_on_disk = !record.incognito;
    options.proxy_url = record.proxyUrl;
    options.background = record.backgroundColor;
    return options;
}

}  // namespace brevantel::platform::gtk
