#include "main_window.h"

#include <gdk/gdkx.h>


namespace brevantel::platform::gtk {
namespace {

void set_icon(GtkWindow* window, const WindowOptions& options) {
    auto side_ok = [](int side) { return side > 0 && side <= 1024; };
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
    gtk_window_move(window, area.x, area.y);
    gtk_window_resize(window, area.width, area.height);
}

}  // namespace

GtkWindow* make_main_window(const WindowOptions& options) {
    auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window, options.title.c_str());
    gtk_window_set_default_size(window, options.width, options.height);
    gtk_window_set_resizable(window, options.resizable);
    gtk_window_set_decorated(window, options.decorations);
    set_icon(window, options);
    return window;
}

void show_main_window(GtkWindow* window, const WindowOptions& options) {
    if (options.fullscreen) {
        gtk_window_fullscreen(window);
        if (!window_manager_does_full_screen(window)) {
            cover_monitor(window);
        }
    }
    gtk_window_set_focus_on_map(window, options.focus);
    if (options.visible) {
        gtk_widget_show_all(GTK_WIDGET(window));
        if (options.focus) {
            gtk_window_present(window);
        }
    }
}

}  // namespace brevantel::platform::gtk
