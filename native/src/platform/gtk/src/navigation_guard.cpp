/*
 * Decides where a web view may go. The policy handler lets local pages and blank frames load,
 * refuses other navigations and passes new-window requests to the system browser; the create
 * handler does the same for window.open(). Both read the address through one helper that gives an
 * empty string in place of null, so the checks and log lines need no null test. The handlers keep
 * no state between signals.
 */
#include "navigation_guard.h"

#include <cstdio>
#include <string_view>

#include "brevantel/platform/gtk/local_pages.h"

namespace brevantel::platform::gtk {
namespace {

// Frames a page makes for itself (about:blank, about:srcdoc) inherit the
// page's origin; the fingerprint library relies on them.
bool is_blank_frame(std::string_view uri) { return uri == "about:blank" || uri == "about:srcdoc"; }

void open_in_system_browser(WebKitWebView* view, const char* uri) {
    // The page chooses this address, so it has to pass the filter before the desktop picks a
    // program to open it.
    if (!opens_in_system_browser(uri)) {
        std::fprintf(stderr, "brevantel: refused to open %s outside the program\n", uri);
        return;
    }
    // For a view that is in no window, GTK returns the topmost widget, which need not be a
    // GtkWindow; the call below then gets a null parent, which it accepts.
    GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
    GError* error = nullptr;
    if (!gtk_show_uri_on_window(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, uri,
                                GDK_CURRENT_TIME, &error)) {
        std::fprintf(stderr, "brevantel: cannot open %s in the system browser: %s\n", uri, error->message);
        g_error_free(error);
    }
}

const char* request_uri(WebKitNavigationAction* action) {
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    return uri != nullptr ? uri : "";
}

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer) {
    // A response decision is not a navigation decision, so it must leave before the cast below.
    // FALSE hands it to WebKit's default handling.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        return FALSE;
    }
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    const char* uri = request_uri(webkit_navigation_policy_decision_get_navigation_action(navigation));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        open_in_system_browser(view, uri);
        // Ignoring the decision and returning TRUE ends the request here, so WebKit does not go on
        // to ask for a new view.
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (is_local_page(uri) || is_blank_frame(uri)) {
        return FALSE;
    }
    std::fprintf(stderr, "brevantel: refused navigation to %s\n", uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// window.open() asks for a new view: open the address outside instead.
GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
    open_in_system_browser(view, request_uri(action));
    // Null tells WebKit that no view was made, so window.open() gets no window to script.
    return nullptr;
}

}  // namespace

void guard_navigation(WebKitWebView* view) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
    g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

}  // namespace brevantel::platform::gtk
