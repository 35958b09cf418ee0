#include "page_bridge.h"

#include <sys/random.h>

#include <atomic>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "brevantel/config/local_origin.h"
#include "brevantel/platform/gtk/local_pages.h"
#include "brevantel/platform/gtk/page_message.h"
#include "embedded_scripts.h"
#include "main_thread.h"

namespace brevantel::platform::gtk {
namespace {

constexpr const char* kHandlerName = "brevantel";

std::string make_random_key() {
    unsigned char bytes[16];
    size_t filled = 0;
    while (filled < sizeof bytes) {
        ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0) {
            throw std::runtime_error("no random bytes for the bridge key");
        }
        filled += static_cast<size_t>(got);
    }
    std::string key;
    for (unsigned char byte : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        key += hex;
    }
    return key;
}

// Injected only into the top frame of pages of the local origin, so the key
// never reaches another origin's document.
void add_script(WebKitUserContentManager* manager, const std::string& source) {
    std::string allow_pattern = std::string(config::kLocalOrigin) + "/*";
    const char* allow_list[] = {allow_pattern.c_str(), nullptr};
    WebKitUserScript* script = webkit_user_script_new(
        source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
        allow_list, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

std::string json_text(const std::string& text) { return nlohmann::json(text).dump(); }

void refuse(WebKitScriptMessageReply* reply, const std::string& why) {
    webkit_script_message_reply_return_error_message(reply, json_text(why).c_str());
}

// One call's reply: answered once, on the main thread, and only while the
// page that made the call is still the current one.
struct PendingReply {
    WebKitScriptMessageReply* reply;
    GObjectPtr<JSCContext> context;
    std::uint64_t generation;
    std::weak_ptr<PageLife> life;
    std::atomic<bool> answered{false};
    // Main thread only: still counted in the page life's unanswered calls.
    bool counted = true;

    ~PendingReply() {
        uncount();
        webkit_script_message_reply_unref(reply);
    }

    void uncount() {
        if (counted) {
            counted = false;
            if (auto page = life.lock(); page && page->unanswered > 0) {
                --page->unanswered;
            }
        }
    }

    void answer(const PageReply& outcome) {
        uncount();
        auto page = life.lock();
        if (!page || page->generation != generation || page->view == nullptr) {
            return;
        }
        if (outcome.ok) {
            GObjectPtr<JSCValue> value =
                GObjectPtr<JSCValue>::adopt(jsc_value_new_string(context.get(), outcome.json.c_str()));
            webkit_script_message_reply_return_value(reply, value.get());
        } else {
            webkit_script_message_reply_return_error_message(reply, outcome.json.c_str());
        }
    }
};

// Hands the last reference of a pending reply to the main loop, where WebKit
// objects may be touched, whichever thread lets go of it.
void release_on_main(std::shared_ptr<PendingReply>* holder) {
    run_on_main([](gpointer) { return G_SOURCE_REMOVE; }, holder,
        [](gpointer data) { delete static_cast<std::shared_ptr<PendingReply>*>(data); });
}

struct ReplyJob {
    std::shared_ptr<PendingReply> pending;
    PageReply outcome;
};

PageReplySink make_sink(std::shared_ptr<PendingReply> pending) {
    // The sink may be copied to and dropped on any thread; the reply itself is
    // only touched on the main loop.
    struct SinkState {
        std::shared_ptr<PendingReply> pending;
        ~SinkState() {
            if (pending) {
                release_on_main(new std::shared_ptr<PendingReply>(std::move(pending)));
            }
        }
    };
    auto state = std::make_shared<SinkState>(SinkState{std::move(pending)});
    return [state](PageReply outcome) {
        if (state->pending->answered.exchange(true)) {
            return;
        }
        run_on_main(
            [](gpointer data) {
                auto* job = static_cast<ReplyJob*>(data);
                job->pending->answer(job->outcome);
                return G_SOURCE_REMOVE;
            },
            new ReplyJob{state->pending, std::move(outcome)},
            [](gpointer data) { delete static_cast<ReplyJob*>(data); });
    };
}

}  // namespace

PageBridge::PageBridge(PageCallHandler handler, std::string window_label)
    : handler_(std::move(handler)),
      window_label_(std::move(window_label)),
      key_(make_random_key()),
      manager_(GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new())),
      life_(std::make_shared<PageLife>()) {
    webkit_user_content_manager_register_script_message_handler_with_reply(manager_.get(), kHandlerName,
                                                                          nullptr);
    message_handler_id_ = g_signal_connect(
        manager_.get(), (std::string("script-message-with-reply-received::") + kHandlerName).c_str(),
        G_CALLBACK(&PageBridge::on_message), this);
}

PageBridge::~PageBridge() {
    // Disconnect first so no message arrives while the bridge goes away.
    detach_view();
    g_signal_handler_disconnect(manager_.get(), message_handler_id_);
    webkit_user_content_manager_unregister_script_message_handler(manager_.get(), kHandlerName);
}

void PageBridge::add_page_scripts(const std::vector<std::string>& service_scripts) {
    add_script(manager_.get(), std::string(kBridgeScript) + "(" + json_text(key_) + ", " +
                                   json_text(kHandlerName) + ");");
    for (const auto& script : service_scripts) {
        add_script(manager_.get(), script);
    }
    add_script(manager_.get(), std::string(kDialogBoxesScript));
    add_script(manager_.get(), std::string(kMediaShimScript));
}

void PageBridge::attach_view(WebKitWebView* view) {
    life_->view = view;
    load_handler_id_ = g_signal_connect(view, "load-changed", G_CALLBACK(&PageBridge::on_load_changed), this);
}

void PageBridge::detach_view() {
    if (life_->view != nullptr) {
        g_signal_handler_disconnect(life_->view, load_handler_id_);
        life_->view = nullptr;
    }
    // Replies still on their way belong to a page that is gone.
    ++life_->generation;
}

void PageBridge::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event == WEBKIT_LOAD_COMMITTED) {
        ++static_cast<PageBridge*>(self)->life_->generation;
    }
}

gboolean PageBridge::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                gpointer self) {
    static_cast<PageBridge*>(self)->take_call(message, reply);
    return TRUE;
}

void PageBridge::take_call(JSCValue* message, WebKitScriptMessageReply* reply) {
    const char* uri = life_->view != nullptr ? webkit_web_view_get_uri(life_->view) : nullptr;
    if (uri == nullptr || !is_local_page(uri)) {
        refuse(reply, "call refused: the page is not one of the program's own pages");
        return;
    }
    // As bytes, so that a NUL inside the text cannot cut it short.
    GBytes* bytes = jsc_value_is_string(message) ? jsc_value_to_string_as_bytes(message) : nullptr;
    gsize size = 0;
    const auto* data = bytes != nullptr ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
    PageMessageResult decoded = decode_page_message(std::string_view(data != nullptr ? data : "", size), key_);
    if (bytes != nullptr) {
        g_bytes_unref(bytes);
    }
    if (!decoded.ok) {
        refuse(reply, decoded.refusal);
        return;
    }
    PageCall call;
    call.name = std::move(decoded.message.name);
    call.args_json = std::move(decoded.message.args_json);
    call.args_are_bytes = decoded.message.args_are_bytes;
    call.page_url = uri;
    call.window_label = window_label_;

    auto pending = std::make_shared<PendingReply>();
    pending->reply = webkit_script_message_reply_ref(reply);
    pending->context = GObjectPtr<JSCContext>::share(jsc_value_get_context(message));
    pending->generation = life_->generation;
    pending->life = life_;
    ++life_->unanswered;
    handler_(std::move(call), make_sink(std::move(pending)));
}

}  // namespace brevantel::platform::gtk
