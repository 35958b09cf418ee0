#pragma once

#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "brevantel/platform/gtk/host_options.h"
#include "gobject_ptr.h"
#include "main_loop_batch.h"
#include "serial_thread.h"

namespace brevantel::platform::gtk {

// Which page is current: a reply made for an earlier page is dropped.
struct PageLife {
    std::uint64_t generation = 0;
    WebKitWebView* view = nullptr;
    // Calls taken whose reply has not been handed to WebKit yet.
    std::size_t unanswered = 0;
};

struct PendingReply;
struct PageCallJob;
using PendingReplies = MainLoopBatch<std::unique_ptr<PendingReply>>;

// The shell's end of the pages' bridge: installs the document-start scripts
// and carries calls from WebKit's message handler to the call handler and the
// replies back. The main thread takes each call's text out of WebKit; a
// large call is read, parsed and handled on a thread of the bridge's own, so
// its arguments never hold up the window. A small call with nothing waiting
// on that thread is handled at once: parsing it takes microseconds, handing
// it to another thread and back costs more on a busy machine. Either way the
// calls are handled one at a time in the order the page made them. Replies
// from other threads come back to the main loop in batches.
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

    // Main thread, once the loop has ended: carries out the calls already
    // taken, then stops the call thread.
    void finish_calls();

private:
    static gboolean on_message(WebKitUserContentManager* manager, JSCValue* message,
                               WebKitScriptMessageReply* reply, gpointer self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    void take_call(JSCValue* message, WebKitScriptMessageReply* reply);
    void run_call(PageCallJob& job) const;

    PageCallHandler handler_;
    std::string window_label_;
    std::string key_;
    GObjectPtr<WebKitUserContentManager> manager_;
    gulong message_handler_id_ = 0;
    gulong load_handler_id_ = 0;
    std::shared_ptr<PageLife> life_;
    std::shared_ptr<PendingReplies> replies_;
    // Calls handed to the call thread and not handled yet; a call is handled
    // on the main thread only while this is zero, so none overtakes another.
    std::atomic<std::size_t> calls_waiting_{0};
    // Last: it goes first, while what its calls use is still there.
    SerialThread<PageCallJob> calls_;
};

}  // namespace brevantel::platform::gtk
