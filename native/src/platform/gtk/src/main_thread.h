#pragma once

#include <glib.h>

namespace brevantel::platform::gtk {

// Queues `work` for the main loop's thread, even when called on it. Unlike
// g_main_context_invoke it never runs `work` on another thread that happens
// to find the loop idle, so GTK and WebKit objects are only ever touched on
// the main thread. `release` frees `data` afterwards (or never, when the
// loop has already ended).
inline void queue_on_main(GSourceFunc work, gpointer data, GDestroyNotify release) {
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, work, data, release);
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);
}

// As queue_on_main, but runs `work` at once when called on the main thread.
inline void run_on_main(GSourceFunc work, gpointer data, GDestroyNotify release) {
    if (g_main_context_is_owner(g_main_context_default())) {
        work(data);
        release(data);
        return;
    }
    queue_on_main(work, data, release);
}

}  // namespace brevantel::platform::gtk
