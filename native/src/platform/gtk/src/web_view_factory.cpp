/*
 * Builds a web context and a view on top of it from the given options. The context settles storage
 * and proxy and has to exist first, because the view is created with it. The view then gets its
 * settings, zoom handling, drop handling and background. In the WebDriver build the local
 * responder is also wrapped, so that fixture pages come before the configured answers.
 */
#include "web_view_factory.h"

#include <utility>

#ifdef BREVANTEL_WEBDRIVER
#include "brevantel/e2e/fixture_pages.h"
#endif

namespace brevantel::platform::gtk {
namespace {

gboolean suppress_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
    // TRUE tells WebKit the menu has been dealt with, so it shows none.
    return TRUE;
}

void keep_zoom_at_one(GObject* view, GParamSpec*, gpointer) {
    auto* web_view = WEBKIT_WEB_VIEW(view);
    // Setting the level raises the same notification again; this test makes that nested call do
    // nothing instead of setting the level once more.
    if (webkit_web_view_get_zoom_level(web_view) != 1.0) {
        webkit_web_view_set_zoom_level(web_view, 1.0);
    }
}

// WebKitGTK on GTK3 has no zoom keys of its own: Ctrl with plus, minus or 0,
// and Ctrl with the wheel.
constexpr double kZoomStep = 0.1;

void zoom_by(WebKitWebView* view, double step) {
    double level = webkit_web_view_get_zoom_level(view) + step;
    // The level stays between 0.3 and 5.0: a step up from 5.0 gives 5.1, which is cut back to 5.0.
    webkit_web_view_set_zoom_level(view, level < 0.3 ? 0.3 : (level > 5.0 ? 5.0 : level));
}

gboolean zoom_on_keys(GtkWidget* widget, GdkEventKey* event, gpointer) {
    if ((event->state & GDK_CONTROL_MASK) == 0) {
        return FALSE;
    }
    auto* view = WEBKIT_WEB_VIEW(widget);
    switch (event->keyval) {
        case GDK_KEY_plus:
        // On many keyboards plus is Shift with the equal key, so equal counts too and Ctrl zooms
        // in without Shift.
        case GDK_KEY_equal:
        case GDK_KEY_KP_Add:
            zoom_by(view, kZoomStep);
            return TRUE;
        case GDK_KEY_minus:
        case GDK_KEY_KP_Subtract:
            zoom_by(view, -kZoomStep);
            return TRUE;
        case GDK_KEY_0:
        case GDK_KEY_KP_0:
            webkit_web_view_set_zoom_level(view, 1.0);
            return TRUE;
        default:
            // FALSE lets the page have other Ctrl shortcuts, such as copy and paste; the zoom keys
            // return TRUE and stop here.
            return FALSE;
    }
}

gboolean zoom_on_wheel(GtkWidget* widget, GdkEventScroll* event, gpointer) {
    if ((event->state & GDK_CONTROL_MASK) == 0) {
        return FALSE;
    }
    if (event->direction == GDK_SCROLL_UP || event->direction == GDK_SCROLL_DOWN) {
        zoom_by(WEBKIT_WEB_VIEW(widget), event->direction == GDK_SCROLL_UP ? kZoomStep : -kZoomStep);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

// Fixed when the program is built. As a function it lets callers use a plain if, so both branches
// are compiled in either build.
bool webdriver_build() {
#ifdef BREVANTEL_WEBDRIVER
    return true;
#else
    return false;
#endif
}

GObjectPtr<WebKitWebContext> make_web_context(const std::string& data_folder, const WebViewOptions& options) {
    auto manager = GObjectPtr<WebKitWebsiteDataManager>::adopt(
        options.keep_data_on_disk
            ? webkit_website_data_manager_new("base-data-directory", data_folder.c_str(), "base-cache-directory",
                                              data_folder.c_str(), nullptr)
            : webkit_website_data_manager_new_ephemeral());
    if (options.proxy_url) {
        // The null second argument names no hosts that bypass the proxy. The manager keeps its own
        // copy of the settings, so they are freed right after the call.
        WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new(options.proxy_url->c_str(), nullptr);
        webkit_website_data_manager_set_network_proxy_settings(manager.get(), WEBKIT_NETWORK_PROXY_MODE_CUSTOM,
                                                               proxy);
        webkit_network_proxy_settings_free(proxy);
    }
    return GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new_with_website_data_manager(manager.get()));
}

WebKitWebView* make_web_view(WebKitWebContext* context, WebKitUserContentManager* scripts,
                             bool controlled_by_automation, bool gpu, const WebViewOptions& options) {
    // Without the autoplay policy WebKit refuses play() before a user gesture.
    auto policies = GObjectPtr<WebKitWebsitePolicies>::adopt(
        webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
    auto settings = GObjectPtr<WebKitSettings>::adopt(webkit_settings_new_with_settings(
        "enable-developer-extras", options.developer_tools, "enable-back-forward-navigation-gestures", FALSE,
        nullptr));
    if (options.user_agent) {
        webkit_settings_set_user_agent(settings.get(), options.user_agent->c_str());
    }
    // Only the CPU case sets a policy; otherwise WebKit's default stays in force.
    if (!gpu) {
        webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    // The context, content manager, website policies and automation flag can be set only while the
    // view is being constructed, so they must be passed here and not by later calls.
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                              scripts, "website-policies", policies.get(), "settings",
                                              settings.get(), "is-controlled-by-automation",
                                              controlled_by_automation, "zoom-level", 1.0, nullptr));
    if (webdriver_build()) {
        // Test runs read the pages' console, uncaught errors and unhandled
        // rejections included, from the program's standard error (where the
        // web process writes it, in spite of the setting's name).
        webkit_settings_set_enable_write_console_messages_to_stdout(settings.get(), TRUE);
    }
    g_signal_connect(view, "context-menu", G_CALLBACK(suppress_context_menu), nullptr);
    if (options.zoom_hot_keys) {
        g_signal_connect(view, "key-press-event", G_CALLBACK(zoom_on_keys), nullptr);
        g_signal_connect(view, "scroll-event", G_CALLBACK(zoom_on_wheel), nullptr);
    } else {
        // This handler must not be connected along with the zoom keys, since it would undo each of
        // their steps at once.
        g_signal_connect(view, "notify::zoom-level", G_CALLBACK(keep_zoom_at_one), nullptr);
    }
    if (!options.accept_drops) {
        // WebKit makes the view a drop target when it is created, so turning drops off means
        // taking that back afterwards.
        gtk_drag_dest_unset(GTK_WIDGET(view));
    }
    if (options.background) {
        // GdkRGBA takes channels from 0 to 1. The double divisor keeps the fraction: 128 becomes
        // about 0.502.
        const GdkRGBA color{options.background->red / 255.0, options.background->green / 255.0,
                            options.background->blue / 255.0, options.background->alpha / 255.0};
        webkit_web_view_set_background_color(view, &color);
    }
    // The view still carries its floating reference, which the container it is added to takes
    // over.
    return view;
}

LocalResponder make_local_responder(LocalResponder configured) {
#ifdef BREVANTEL_WEBDRIVER
    // The configured responder is moved into the closure, so it lives as long as the returned one.
    // A fixture page wins when both could answer a path.
    return [configured = std::move(configured)](std::string_view path, std::string_view origin) {
        if (auto fixture = e2e::answer_fixture_page(path, origin)) {
            return *fixture;
        }
        return configured(path, origin);
    };
#else
    return configured;
#endif
}

}  // namespace brevantel::platform::gtk
