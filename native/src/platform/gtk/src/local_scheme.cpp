#include "local_scheme.h"

#include <string>

#include "brevantel/config/local_origin.h"

namespace brevantel::platform::gtk {
namespace {

// The web view hands over the path without query or fragment; the asset
// answer wants the request as the page made it, so put them back.
std::string request_path(WebKitURISchemeRequest* request) {
    const char* path = webkit_uri_scheme_request_get_path(request);
    std::string full = path != nullptr && *path != '\0' ? path : "/";
    GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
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

void answer_request(WebKitURISchemeRequest* request, gpointer data) {
    const auto& responder = *static_cast<const LocalResponder*>(data);
    LocalAnswer answer = responder(request_path(request), config::kLocalOrigin);

    // The body is copied into the stream, which owns it from here on.
    GBytes* body = g_bytes_new(answer.body.data(), answer.body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(answer.body.size()));
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response, answer.content_type.c_str());

    // Setting the headers replaces the content type too, so it goes in again.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    bool has_content_type = false;
    for (const auto& [name, value] : answer.headers) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
        has_content_type = has_content_type || g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0;
    }
    if (!has_content_type && !answer.content_type.empty()) {
        soup_message_headers_append(headers, "Content-Type", answer.content_type.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response, headers);

    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(body);
}

}  // namespace

void register_local_scheme(WebKitWebContext* context, const LocalResponder* responder) {
    std::string scheme(config::kLocalScheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), &answer_request,
                                           const_cast<LocalResponder*>(responder), nullptr);
}

}  // namespace brevantel::platform::gtk
