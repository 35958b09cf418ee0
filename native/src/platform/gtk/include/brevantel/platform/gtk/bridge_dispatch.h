#pragma once

#include "brevantel/platform/gtk/host_options.h"

namespace brevantel::bridge {
class CommandBridge;
}

namespace brevantel::platform::gtk {

// Hands every page call the host accepted to the command bridge, and its one
// reply back to the page. The bridge must outlive the host's loop.
PageCallHandler dispatch_to(bridge::CommandBridge& bridge);

}  // namespace brevantel::platform::gtk
