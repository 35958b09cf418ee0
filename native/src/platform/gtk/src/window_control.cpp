#include "brevantel/platform/gtk/window_control.h"

#include <gtk/gtk.h>

#include "main_thread.h"

namespace brevantel::platform::gtk {
namespace {

struct PostedRequest {
    WindowControl* control;
    WindowRequest request;
};

}  // namespace

PostOutcome WindowControl::post(WindowRequest request) {
    if (window_.load() == nullptr) {
        return PostOutcome::no_window;
    }
    if (!loop_running_.load()) {
        return PostOutcome::loop_ended;
    }
    // Requests queue on the main context in the order they are posted.
    queue_on_main(&WindowControl::run_request, new PostedRequest{this, request},
                  [](gpointer data) { delete static_cast<PostedRequest*>(data); });
    return PostOutcome::posted;
}

int WindowControl::run_request(void* data) {
    auto* posted = static_cast<PostedRequest*>(data);
    // The window may have gone between posting and now: drop the request.
    auto* window = static_cast<GtkWindow*>(posted->control->window_.load());
    if (window == nullptr) {
        return G_SOURCE_REMOVE;
    }
    switch (posted->request) {
        case WindowRequest::minimize:
            gtk_window_iconify(window);
            break;
        case WindowRequest::close:
            // Same path as the user's close button: delete-event, then destroy.
            gtk_window_close(window);
            break;
    }
    return G_SOURCE_REMOVE;
}

void WindowControl::attach_window(void* gtk_window) { window_.store(gtk_window); }
void WindowControl::detach_window() { window_.store(nullptr); }
void WindowControl::loop_started() { loop_running_.store(true); }
void WindowControl::loop_ended() { loop_running_.store(false); }

}  // namespace brevantel::platform::gtk
