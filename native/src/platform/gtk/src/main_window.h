#pragma once

#include <gtk/gtk.h>

#include "brevantel/platform/gtk/host_options.h"

namespace brevantel::platform::gtk {

// A toplevel window from its options, not yet shown.
GtkWindow* make_main_window(const WindowOptions& options);

// Shows the window: full screen on the current monitor when asked (moved and
// sized to the monitor where no window manager does full screen), focused.
void show_main_window(GtkWindow* window, const WindowOptions& options);

}  // namespace brevantel::platform::gtk
