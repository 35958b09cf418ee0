#include "brevantel/platform/gtk/window_control.h"

#include <gtk/gtk.h>

#include "main_thread.h"

namespace brevantel::platform::gtk {
namespace {

struct PostedRequest {
    WindowControl* control;
    WindowRequest request;
    int attempt;
};

// A close waits for pending page replies in steps of 5 ms, at most a second.
constexpr int kCloseWaitStepMs = 5;
constexpr int kCloseWaitSteps = 200;

}  // namespace

PostOutcome WindowControl::post(WindowRequest request) {
    if (window_.load() == nullptr) {
        return PostOutcome::no_window;
    }
    if (!loop_running_.load()) {
        return PostOutcome::loop_ended;
    }
    // Requests queue on the main context in the order they are posted.
    queue_on_main(&WindowControl::run_request, new PostedRequest{this, request, 0},
                  [](gpointer data) { delete static_cast<PostedRequest*>(data); });
    return PostOutcome::posted;
}

void WindowControl::queue(WindowRequest request, int attempt) {
    g_timeout_add_full(G_PRIORITY_DEFAULT, kCloseWaitStepMs, &WindowControl::run_request,
                       new PostedRequest{this, request, attempt},
                       [](gpointer data) { delete static_cast<PostedRequest*>(data); });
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
            // The page gets the replies it waits for (close_window's own among
            // them) before its window goes.
            if (posted->control->close_gate_ && !posted->control->close_gate_() &&
                posted->attempt < kCloseWaitSteps) {
                posted->control->queue(WindowRequest::close, posted->attempt + 1);
                break;
            }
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
