#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brevantel/config/window_settings.h"

namespace brevantel::platform::gtk {

// The native window, as the configuration's window record describes it.
struct WindowOptions {
    std::string label = "main";
    std::string title;
    int width = 800;
    int height = 600;
    bool center = false;
    // Both or neither: the window manager places a window without them.
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> min_width;
    std::optional<int> min_height;
    std::optional<int> max_width;
    std::optional<int> max_height;
    bool fullscreen = false;
    bool maximized = false;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    bool decorations = true;
    bool focus = true;
    bool visible = true;
    bool keep_above = false;
    bool keep_below = false;
    bool on_all_workspaces = false;
    bool skip_taskbar = false;
    // Nothing: the desktop's theme decides.
    std::optional<bool> dark_theme;
    // The window icon as RGBA pixels, rows from the top; empty for none.
    std::vector<std::uint8_t> icon_rgba;
    int icon_width = 0;
    int icon_height = 0;
};

// The web view inside the window, as the window record describes it.
struct WebViewOptions {
    config::RenderingChoice rendering = config::RenderingChoice::automatic;
    // Nothing: WebKit's own user agent.
    std::optional<std::string> user_agent;
    bool accept_drops = true;
    bool developer_tools = false;
    bool zoom_hot_keys = false;
    // Off: an ephemeral session that writes nothing to the data folder.
    bool keep_data_on_disk = true;
    std::optional<std::string> proxy_url;
    std::optional<config::RgbaColor> background;
};

// The record's fields that mean something on this platform.
WindowOptions window_options_from(const config::WindowSettings& record);
WebViewOptions web_view_options_from(const config::WindowSettings& record);

// One answer of the pages' local origin.
struct LocalAnswer {
    int status = 200;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};
// request_path as the web view gives it ("/index.html?x=1#y"); origin is the
// local origin. Runs on worker threads, several at once.
using LocalResponder = std::function<LocalAnswer(std::string_view request_path, std::string_view origin)>;

// A page's call over the bridge, after the key and origin checks passed.
struct PageCall {
    std::string name;
    std::string args_json;
    // The page passed a byte buffer or an array; args_json is then a list of bytes.
    bool args_are_bytes = false;
    std::string page_url;
    std::string window_label;
};

// ok: resolve with the JSON text; otherwise reject with it.
struct PageReply {
    bool ok = false;
    std::string json;
};
// Callable once, from any thread; a reply for a page that has gone is dropped.
using PageReplySink = std::function<void(PageReply)>;
// Runs one call at a time, in the order the page made them: a small call on
// the main thread, a large one on the bridge's own call thread. May answer at
// once or later from another thread.
using PageCallHandler = std::function<void(PageCall, PageReplySink)>;

struct HostOptions {
    WindowOptions window;
    WebViewOptions web_view;
    // Names the web view's data folder under the user's data folder.
    std::string identifier;
    // The first page's address, normally the local origin's root.
    std::string start_address;
    // Page scripts run after the bridge script, in this order, in every page.
    std::vector<std::string> service_scripts;
    LocalResponder answer_local_request;
    PageCallHandler handle_page_call;
    // The page's web process ended without being asked to. Nothing: load the
    // start page again. A text: show it in an error box, then close the window.
    std::function<std::optional<std::string>()> on_page_crash;
};

}  // namespace brevantel::platform::gtk
