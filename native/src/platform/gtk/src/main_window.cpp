/*
 * Builds the main window in two stages, so that the caller can put content in between. The first
 * sets title, size, limits, place and icon on a window that is still hidden, and leaves the window
 * manager functions to a realize handler, because they need the underlying GDK window. The second
 * asks for full screen, falls back to covering the monitor by hand, and then shows the window with
 * its content if the options want it visible.
 */
#include "main_window.h"

#include <gdk/gdkx.h>


namespace brevantel::platform::gtk {
namespace {

void set_icon(GtkWindow* window, const WindowOptions& options) {
    // The limit keeps the int arithmetic for the pixbuf small: the longest row is 1024 * 4 = 4096
    // bytes.
    auto side_ok = [](int side) { return side > 0 && side <= 1024; };
    // The sides are checked before they are multiplied, so no negative value reaches the size_t
    // cast. A 32 by 32 icon must bring exactly 32 * 32 * 4 = 4096 bytes; with any other count no
    // icon is set.
    if (!side_ok(options.icon_width) || !side_ok(options.icon_height) ||
        options.icon_rgba.size() != static_cast<size_t>(options.icon_width) * options.icon_height * 4) {
        return;
    }
    // The pixbuf borrows the pixels; copy so it owns them.
    GdkPixbuf* borrowed = gdk_pixbuf_new_from_data(options.icon_rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                                   options.icon_width, options.icon_height,
                                                   options.icon_width * 4, nullptr, nullptr);
    GdkPixbuf* icon = gdk_pixbuf_copy(borrowed);
    gtk_window_set_icon(window, icon);
    g_object_unref(icon);
    g_object_unref(borrowed);
}

// The pointer's position picks the monitor, as the window may not be on screen yet. Failing that
// it is the primary monitor, then the first; null is left for a display without monitors.
GdkMonitor* current_monitor(GtkWindow* window) {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    GdkSeat* seat = gdk_display_get_default_seat(display);
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer != nullptr) {
        int x = 0;
        int y = 0;
        gdk_device_get_position(pointer, nullptr, &x, &y);
        if (GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, x, y)) {
            return monitor;
        }
    }
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    return primary != nullptr ? primary : gdk_display_get_monitor(display, 0);
}

// Outside X11 this hint cannot be asked for, so the answer is yes and cover_monitor stays an X11
// fallback.
bool window_manager_does_full_screen(GtkWindow* window) {
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window));
    if (!GDK_IS_X11_SCREEN(screen)) {
        return true;
    }
    return gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"));
}

void cover_monitor(GtkWindow* window) {
    GdkMonitor* monitor = current_monitor(window);
    if (monitor == nullptr) {
        return;
    }
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    // Monitor areas share one coordinate space: a monitor to the right of one 1920 wide starts at
    // x = 1920, so resizing alone could cover the wrong one.
    gtk_window_move(window, area.x, area.y);
    gtk_window_resize(window, area.width, area.height);
}

void set_size_limits(GtkWindow* window, const WindowOptions& options) {
    GdkGeometry limits{};
    int hints = 0;
    // One given side sets the hint for both, and 0 adds no limit: a minimum width of 800 alone
    // gives 800 by 0.
    if (options.min_width || options.min_height) {
        limits.min_width = options.min_width.value_or(0);
        limits.min_height = options.min_height.value_or(0);
        hints |= GDK_HINT_MIN_SIZE;
    }
    if (options.max_width || options.max_height) {
        // The open side needs a large value, since 0 would be a real maximum: a width of 1200
        // alone gives 1200 by 32767.
        limits.max_width = options.max_width.value_or(G_MAXINT16);
        limits.max_height = options.max_height.value_or(G_MAXINT16);
        hints |= GDK_HINT_MAX_SIZE;
    }
    if (hints != 0) {
        gtk_window_set_geometry_hints(window, nullptr, &limits, static_cast<GdkWindowHints>(hints));
    }
}

// The window manager's maximize and minimize functions exist only as hints
// on the realized window.
void offer_window_functions(GtkWidget* widget, gpointer data) {
    const auto* options = static_cast<const WindowOptions*>(data);
    int removed = 0;
    if (!options->maximizable) removed |= GDK_FUNC_MAXIMIZE;
    if (!options->minimizable) removed |= GDK_FUNC_MINIMIZE;
    if (!options->closable) removed |= GDK_FUNC_CLOSE;
    if (!options->resizable) removed |= GDK_FUNC_RESIZE;
    // When all four functions are allowed, the window manager's own choice is left alone.
    if (removed != 0) {
        // With GDK_FUNC_ALL the other bits name what is taken away.
        gdk_window_set_functions(gtk_widget_get_window(widget), static_cast<GdkWMFunction>(GDK_FUNC_ALL | removed));
    }
}

}  // namespace

GtkWindow* make_main_window(const WindowOptions& options) {
    auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window, options.title.c_str());
    gtk_window_set_default_size(window, options.width, options.height);
    gtk_window_set_resizable(window, options.resizable);
    gtk_window_set_decorated(window, options.decorations);
    gtk_window_set_deletable(window, options.closable);
    set_size_limits(window, options);
    // A position counts only when both coordinates are given, and then it beats centering; x alone
    // is ignored.
    if (options.x && options.y) {
        gtk_window_move(window, *options.x, *options.y);
    } else if (options.center) {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    }
    gtk_window_set_keep_above(window, options.keep_above);
    gtk_window_set_keep_below(window, options.keep_below);
    gtk_window_set_skip_taskbar_hint(window, options.skip_taskbar);
    if (options.on_all_workspaces) {
        gtk_window_stick(window);
    }
    // Unset leaves the user's theme choice alone. The setting belongs to the default GtkSettings,
    // so it reaches the program's other windows and dialogs too.
    if (options.dark_theme) {
        g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", *options.dark_theme, nullptr);
    }
    if (options.maximized) {
        gtk_window_maximize(window);
    }
    // Realize can come after the caller's options are gone, so the handler gets its own copy,
    // freed when the signal is disconnected or the window is finalized.
    g_signal_connect_data(window, "realize", G_CALLBACK(offer_window_functions), new WindowOptions(options),
                          [](gpointer data, GClosure*) { delete static_cast<WindowOptions*>(data); },
                          G_CONNECT_DEFAULT);
    set_icon(window, options);
    return window;
}

void show_main_window(GtkWindow* window, const WindowOptions& options) {
    // Asked for before showing, so that the window can come up in full screen instead of changing
    // size in view.
    if (options.fullscreen) {
        gtk_window_fullscreen(window);
        if (!window_manager_does_full_screen(window)) {
            cover_monitor(window);
        }
    }
    // GTK reads this when the window is mapped, so it must be set before the window is shown.
    gtk_window_set_focus_on_map(window, options.focus);
    if (options.visible) {
        gtk_widget_show_all(GTK_WIDGET(window));
        if (options.focus) {
            gtk_window_present(window);
        }
    }
}

}  // namespace brevantel::platform::gtk
