/*
 * Answers the web view's requests for the local scheme. A request becomes a key and is put to the
 * shared answers; when they call for a new answer, a GTask runs the responder on a worker thread
 * and brings the result back to the main loop, where the requests are finished. The shared answers
 * are touched on the main loop and not by the worker, which works from its own Job. Load events of
 * a followed view tell the shared answers where a page load starts and ends.
 */
#include "local_scheme.h"

#include <string>
#include <utility>

#include "brevantel/config/local_origin.h"

namespace brevantel::platform::gtk {
namespace {

// The web view hands over the path without query or fragment; the asset
// answer wants the request as the page made it, so put them back.
std::string request_path(WebKitURISchemeRequest* request) {
    const char* path = webkit_uri_scheme_request_get_path(request);
    // A null or empty path becomes "/", so with the query "a=1" the result is "/?a=1".
    std::string full = path != nullptr && *path != '\0' ? path : "/";
    // The flag keeps percent escapes as written: "q=a%20b" goes back as it stands, not with a
    // space. If parsing fails, the path is used alone.
    GUri* uri =
        g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
    if (uri != nullptr) {
        if (const char* query = g_uri_get_query(uri)) {
            full.append("?").append(query);
        }
        if (const char* fragment = g_uri_get_fragment(uri)) {
            full.append("#").append(fragment);
        }
        g_uri_unref(uri);
    }
    return full;
}

// The body stays in the shared answer; the bytes hold a reference to it.
GBytes* body_of(const SharedAnswer& answer) {
    // The new SharedAnswer keeps the body alive until the last reference to the bytes goes, which
    // can be after finish has returned.
    return g_bytes_new_with_free_func(
        answer->body.data(), answer->body.size(),
        [](gpointer held) { delete static_cast<SharedAnswer*>(held); }, new SharedAnswer(answer));
}

void finish(WebKitURISchemeRequest* request, const SharedAnswer& answer) {
    GBytes* body = body_of(answer);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(answer->body.size()));
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer->status), nullptr);
    webkit_uri_scheme_response_set_content_type(response, answer->content_type.c_str());

    // Setting the headers replaces the content type too, so it goes in again.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    bool has_content_type = false;
    for (const auto& [name, value] : answer->headers) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
        // A type among the answer's own headers wins, in whatever case its name is written; adding
        // the other one too would give the response two.
        has_content_type =
            has_content_type || g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0;
    }
    if (!has_content_type && !answer->content_type.empty()) {
        soup_message_headers_append(headers, "Content-Type", answer->content_type.c_str());
    }
    // The response takes ownership of the headers, so they are not released below with the rest.
    webkit_uri_scheme_response_set_http_headers(response, headers);

    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(body);
}

// What a worker needs to make one answer.
struct Job {
    // Borrowed from the LocalScheme, which must outlive a job that is still running.
    const LocalResponder* responder;
    std::string key;
    std::string path;
};

}  // namespace

void LocalScheme::register_on(WebKitWebContext* context) {
    std::string scheme(config::kLocalScheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), &LocalScheme::on_request, this,
                                           nullptr);
}

void LocalScheme::follow_loads_of(WebKitWebView* view) {
    g_signal_connect(view, "load-changed", G_CALLBACK(&LocalScheme::on_load_changed), this);
}

void LocalScheme::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    auto* scheme = static_cast<LocalScheme*>(self);
    if (event == WEBKIT_LOAD_STARTED) {
        scheme->shared_.page_load_started();
    } else if (event == WEBKIT_LOAD_FINISHED) {
        scheme->shared_.page_load_finished();
    }
}

void LocalScheme::on_request(WebKitURISchemeRequest* request, gpointer self) {
    auto* scheme = static_cast<LocalScheme*>(self);
    std::string path = request_path(request);
    std::string key = SharedAnswers::key_of(path);
    // The answer may come in a later turn of the loop, so the request is held until finish has run
    // on it.
    g_object_ref(request);
    bool make_it = scheme->shared_.ask(key, [request](const SharedAnswer& answer) {
        finish(request, answer);
        g_object_unref(request);
    });
    // Without a new answer to make, the callback given to ask is all that this request needs.
    if (!make_it) {
        return;
    }
    // GTask calls on_answer_made in the main context the task was created in, which is how the
    // result leaves the worker.
    GTask* task = g_task_new(nullptr, nullptr, &LocalScheme::on_answer_made, scheme);
    // The task owns the job and keeps it until after on_answer_made has read the key.
    g_task_set_task_data(task, new Job{&scheme->responder_, std::move(key), std::move(path)},
                         [](gpointer job) { delete static_cast<Job*>(job); });
    g_task_run_in_thread(task, &LocalScheme::answer_in_worker);
    // The worker run holds its own reference to the task.
    g_object_unref(task);
}

void LocalScheme::answer_in_worker(GTask* task, gpointer, gpointer task_data, GCancellable*) {
    const auto* job = static_cast<const Job*>(task_data);
    // Several workers can be in the responder at once, so it must bear concurrent calls.
    auto answer =
        std::make_shared<const LocalAnswer>((*job->responder)(job->path, config::kLocalOrigin));
    g_task_return_pointer(task, new SharedAnswer(std::move(answer)),
                          [](gpointer made) { delete static_cast<SharedAnswer*>(made); });
}

// Back on the main loop, where WebKit takes the answer.
void LocalScheme::on_answer_made(GObject*, GAsyncResult* result, gpointer self) {
    auto* scheme = static_cast<LocalScheme*>(self);
    auto* task = G_TASK(result);
    const auto* job = static_cast<const Job*>(g_task_get_task_data(task));
    // Propagating passes ownership to this method; the free function given with the result covers
    // one that is never collected.
    auto* made = static_cast<SharedAnswer*>(g_task_propagate_pointer(task, nullptr));
    scheme->shared_.answer(job->key, *made);
    delete made;
}

}  // namespace brevantel::platform::gtk
