#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>
#include <memory>
#include <string>

#include "brevantel/platform/gtk/host_options.h"
#include "gobject_ptr.h"

namespace brevantel::platform::gtk {

// Which page is current: a reply made for an earlier page is dropped.
struct PageLife {
    std::uint64_t generation = 0;
    WebKitWebView* view = nullptr;
    // Calls taken whose reply has not been handed to WebKit yet.
    std::size_t unanswered = 0;
};

// The shell's end of the pages' bridge: installs the document-start scripts
// and carries calls from WebKit's message handler to the call handler and the
// replies back.
class PageBridge {
public:
    PageBridge(PageCallHandler handler, std::string window_label);
    ~PageBridge();
    PageBridge(const PageBridge&) = delete;
    PageBridge& operator=(const PageBridge&) = delete;

    // A content manager with the bridge's handler and every page script.
    WebKitUserContentManager* content_manager() const { return manager_.get(); }

    // Main thread: calls still waiting for their reply. A closing window waits
    // for them, so that close_window's own reply reaches its page.
    std::size_t unanswered_calls() const { return life_->unanswered; }
    void add_page_scripts(const std::vector<std::string>& service_scripts);

    // Main thread: the view whose pages may call, and its page changes.
    void attach_view(WebKitWebView* view);
    void detach_view();

private:
    static gboolean on_message(WebKitUserContentManager* manager, JSCValue* message,
                               WebKitScriptMessageReply* reply, gpointer self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    void take_call(JSCValue* message, WebKitScriptMessageReply* reply);

    PageCallHandler handler_;
    std::string window_label_;
    std::string key_;
    GObjectPtr<WebKitUserContentManager> manager_;
    gulong message_handler_id_ = 0;
    gulong load_handler_id_ = 0;
    std::shared_ptr<PageLife> life_;
};

}  // namespace brevantel::platform::gtk
