#include "web_view_factory.h"

#include <utility>

#ifdef BREVANTEL_WEBDRIVER
#include "brevantel/e2e/fixture_pages.h"
#endif

namespace brevantel::platform::gtk {
namespace {

gboolean suppress_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
    return TRUE;
}

void keep_zoom_at_one(GObject* view, GParamSpec*, gpointer) {
    auto* web_view = WEBKIT_WEB_VIEW(view);
    if (webkit_web_view_get_zoom_level(web_view) != 1.0) {
        webkit_web_view_set_zoom_level(web_view, 1.0);
    }
}

}  // namespace

bool webdriver_build() {
#ifdef BREVANTEL_WEBDRIVER
    return true;
#else
    return false;
#endif
}

GObjectPtr<WebKitWebContext> make_web_context(const std::string& data_folder) {
    auto manager = GObjectPtr<WebKitWebsiteDataManager>::adopt(webkit_website_data_manager_new(
        "base-data-directory", data_folder.c_str(), "base-cache-directory", data_folder.c_str(), nullptr));
    return GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new_with_website_data_manager(manager.get()));
}

WebKitWebView* make_web_view(WebKitWebContext* context, WebKitUserContentManager* scripts,
                             bool controlled_by_automation, bool gpu) {
    // Without the autoplay policy WebKit refuses play() before a user gesture.
    auto policies = GObjectPtr<WebKitWebsitePolicies>::adopt(
        webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
    auto settings = GObjectPtr<WebKitSettings>::adopt(webkit_settings_new_with_settings(
        "enable-developer-extras", FALSE, "enable-back-forward-navigation-gestures", FALSE, nullptr));
    if (!gpu) {
        webkit_settings_set_hardware_acceleration_policy(settings.get(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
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
    g_signal_connect(view, "notify::zoom-level", G_CALLBACK(keep_zoom_at_one), nullptr);
    return view;
}

LocalResponder make_local_responder(LocalResponder configured) {
#ifdef BREVANTEL_WEBDRIVER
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
