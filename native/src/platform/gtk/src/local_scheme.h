#pragma once

#include <webkit2/webkit2.h>

#include "brevantel/platform/gtk/host_options.h"
#include "brevantel/platform/gtk/shared_answers.h"

namespace brevantel::platform::gtk {

// Serves the pages' local origin from a responder. Each request is answered
// on a worker thread (a page's pictures decode side by side, and the main loop
// keeps drawing) and finished on the main loop; the decoded body goes to
// WebKit without a copy, and one page load decodes each file once.
class LocalScheme {
public:
    // The responder runs on worker threads.
    explicit LocalScheme(LocalResponder responder) : responder_(std::move(responder)) {}
    LocalScheme(const LocalScheme&) = delete;
    LocalScheme& operator=(const LocalScheme&) = delete;

    // The scheme must outlive the context.
    void register_on(WebKitWebContext* context);

    // Follows the view's main-frame loads: answers are shared within one load.
    void follow_loads_of(WebKitWebView* view);

private:
    static void on_request(WebKitURISchemeRequest* request, gpointer self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static void answer_in_worker(GTask* task, gpointer source, gpointer task_data,
                                 GCancellable* cancellable);
    static void on_answer_made(GObject* source, GAsyncResult* result, gpointer self);

    LocalResponder responder_;
    SharedAnswers shared_;
};

}  // namespace brevantel::platform::gtk
