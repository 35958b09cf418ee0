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

// The native window, as the configuration describes it.
struct WindowOptions {
    std::string label = "main";
    std::string title;
    int width = 800;
    int height = 600;
    bool fullscreen = false;
    bool resizable = true;
    bool decorations = true;
    bool focus = true;
    bool visible = true;
    // The window icon as RGBA pixels, rows from the top; empty for none.
    std::vector<std::uint8_t> icon_rgba;
    int icon_width = 0;
    int icon_height = 0;
};

// The web view inside the window, as the configuration describes it.
struct WebViewOptions {
    config::RenderingChoice rendering = config::RenderingChoice::automatic;
};

// One answer of the pages' local origin.
struct LocalAnswer {
    int status = 200;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};
// request_path as the web view gives it ("/index.html?x=1#y"); origin is the
// local origin. Runs on the main thread.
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
// Runs on the main thread; may answer at once or later from another thread.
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
