#pragma once

#include <webkit2/webkit2.h>

namespace brevantel::platform::gtk {

// Keeps the view on the pages' local origin: navigations elsewhere are
// refused, and a page's new-window request for an http or https address opens
// the system browser instead of a window that would carry the bridge.
void guard_navigation(WebKitWebView* view);

}  // namespace brevantel::platform::gtk
