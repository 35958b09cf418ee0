#pragma once

#include <webkit2/webkit2.h>

#include "brevantel/platform/gtk/host_options.h"

namespace brevantel::platform::gtk {

// Serves the pages' local origin from `responder`. The responder must outlive
// the context.
void register_local_scheme(WebKitWebContext* context, const LocalResponder* responder);

}  // namespace brevantel::platform::gtk
