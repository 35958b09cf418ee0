#pragma once

// The settings of one window and of the web view inside it. The program has
// one such record, the window "main"; the window runtime reads it once when it
// makes the window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brevantel::config {

enum class WindowTheme { light, dark };

// Only another platform reads it; the record carries it anyway.
enum class TitleBarStyle { visible, transparent, overlay };

struct RgbaColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
};

struct WindowEffects {
    std::vector<std::string> effects;
    std::optional<std::string> state;
    std::optional<double> radius;
    std::optional<RgbaColor> color;
};

// How the web view draws on this platform. automatic: on the GPU where a real
// GL driver exists, on the CPU where GL is only a software rasterizer (whose
// threads have crashed the page process under load).
enum class RenderingChoice { automatic, gpu, cpu };

// What only this platform's window runtime reads, beside the record's fields.
struct WindowPlatformSettings {
    RenderingChoice rendering = RenderingChoice::automatic;
};

// The first page of a web view: a path into the asset store, or an absolute URL.
struct StartPage {
    enum class Kind { asset_path, absolute_url };
    Kind kind = Kind::asset_path;
    std::string location = "index.html";
};

// Field order and names follow the record's field-name table. The member
// initialisers are the values of a record that names nothing.
struct WindowSettings {
    std::string label = "main";
    bool create = true;
    StartPage url;
    std::optional<std::string> userAgent;
    bool dragDropEnabled = true;
    bool center = false;
    std::optional<double> x;
    std::optional<double> y;
    double width = 800;
    double height = 600;
    std::optional<double> minWidth;
    std::optional<double> minHeight;
    std::optional<double> maxWidth;
    std::optional<double> maxHeight;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    std::string title;  // a record that names no title has an empty one
    bool fullscreen = false;
    bool focus = true;
    bool transparent = false;
    bool maximized = false;
    bool visible = true;
    bool decorations = true;
    bool alwaysOnBottom = false;
    bool alwaysOnTop = false;
    bool visibleOnAllWorkspaces = false;
    bool contentProtected = false;
    bool skipTaskbar = false;
    std::optional<std::string> windowClassname;
    std::optional<WindowTheme> theme;
    TitleBarStyle titleBarStyle = TitleBarStyle::visible;
    bool hiddenTitle = false;
    bool acceptFirstMouse = false;
    std::optional<std::string> tabbingIdentifier;
    std::optional<std::string> additionalBrowserArgs;
    bool shadow = true;
    std::optional<WindowEffects> windowEffects;
    bool incognito = false;
    std::optional<std::string> parent;
    std::optional<std::string> proxyUrl;
    bool zoomHotkeysEnabled = false;
    bool browserExtensionsEnabled = false;
    bool useHttpsScheme = false;
    std::optional<bool> devtools;
    std::optional<RgbaColor> backgroundColor;

    WindowPlatformSettings platform;
};

// The window "main": a default record with its title and full screen on.
WindowSettings main_window_settings();

// The first address the web view loads. The start page "index.html" loads the
// local origin's root "/" (the asset store answers it with "/index.html");
// any other asset path is joined to the origin; an absolute URL is used as is.
std::string start_page_address(const WindowSettings& window);

}  // namespace brevantel::config
