#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "brevantel/platform/gtk/host_options.h"
#include "gobject_ptr.h"

namespace brevantel::platform::gtk {

// True in the test build that WebKit's WebDriver drives.
bool webdriver_build();

// A context of the program's own whose data and cache, the pages' local
// storage included, live in data_folder (or nowhere, for an ephemeral one),
// behind the configured proxy if any.
GObjectPtr<WebKitWebContext> make_web_context(const std::string& data_folder, const WebViewOptions& options);

// The view: media may start without a gesture, no context menu; developer
// tools, zoom keys, drops, user agent and background as `options` say;
// drawn on the GPU only when `gpu`.
WebKitWebView* make_web_view(WebKitWebContext* context, WebKitUserContentManager* scripts,
                             bool controlled_by_automation, bool gpu, const WebViewOptions& options);

// The responder that answers the local origin: the configured one, plus the
// test pages in the test build.
LocalResponder make_local_responder(LocalResponder configured);

}  // namespace brevantel::platform::gtk
