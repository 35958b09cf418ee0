/*
 * Supplies the fixed settings of the main window and turns a window's start page into a full
 * address.
 */
#include "brevantel/config/window_settings.h"

#include "brevantel/config/local_origin.h"

namespace brevantel::config {

WindowSettings main_window_settings() {
    WindowSettings window;
    window.title = "Brevantel";
    window.fullscreen = true;
    return window;
}

std::string start_page_address(const WindowSettings& window) {
    if (window.url.kind == StartPage::Kind::absolute_url) return window.url.location;
    std::string address(kLocalOrigin);
    address += '/';
    // "index.html" yields just the origin and a slash. For other locations leading slashes are
    // dropped, so "/a.html" and "a.html" give the same address.
    if (window.url.location == "index.html") return address;
    std::string_view path = window.url.location;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    address += path;
    return address;
}

}  // namespace brevantel::config
