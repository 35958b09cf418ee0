#include "page_bridge.h"

#include <sys/random.h>

#include <atomic>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "brevantel/config/local_origin.h"
#include "brevantel/platform/gtk/local_pages.h"
#include "brevantel/platform/gtk/page_message.h"
#include "embedded_scripts.h"

namespace brevantel::platform::gtk {
namespace {

constexpr const char* kHandlerName = "brevantel";

// Calls up to this size are parsed within a fraction of a millisecond; larger
// ones go to the call thread.
constexpr gsize kLargestCallOnMainThread = 16 * 1024;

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

}  // namespace

// One call's reply: answered once, on the main thread, and only while the
// page that made the call is still the current one. Made, answered and freed
// on the main thread only; other threads merely pass it on.
struct PendingReply {
    WebKitScriptMessageReply* reply;
    GObjectPtr<JSCContext> context;
    std::uint64_t generation;
    std::weak_ptr<PageLife> life;
    // None when the call's handler let go of it without an answer.
    std::optional<PageReply> outcome;

    ~PendingReply() {
        if (auto page = life.lock(); page && page->unanswered > 0) {
            --page->unanswered;
        }
        webkit_script_message_reply_unref(reply);
    }

    // Main thread: hands the outcome, if any, to WebKit.
    void answer() {
        auto page = life.lock();
        if (!outcome || !page || page->generation != generation || page->view == nullptr) {
            return;
        }
        if (outcome->ok) {
            GObjectPtr<JSCValue> value =
                GObjectPtr<JSCValue>::adopt(jsc_value_new_string(context.get(), outcome->json.c_str()));
            webkit_script_message_reply_return_value(reply, value.get());
        } else {
            webkit_script_message_reply_return_error_message(reply, outcome->json.c_str());
        }
    }
};

// A call on its way to the call thread: the message's text as WebKit gave it.
struct PageCallJob {
    GBytes* text;
    std::string page_url;
    std::unique_ptr<PendingReply> pending;
};

namespace {

PageReplySink make_sink(std::unique_ptr<PendingReply> pending, std::shared_ptr<PendingReplies> replies) {
    // The sink may be copied to and dropped on any thread; whoever takes the
    // reply first hands it to the main loop, answered or (when the last copy
    // goes unanswered) only to be let go there.
    struct SinkState {
        std::atomic<PendingReply*> pending;
        std::shared_ptr<PendingReplies> replies;
        ~SinkState() {
            if (PendingReply* left = pending.exchange(nullptr)) {
                replies->hand_over(std::unique_ptr<PendingReply>(left));
            }
        }
    };
    auto state = std::make_shared<SinkState>();
    state->pending.store(pending.release());
    state->replies = std::move(replies);
    return [state](PageReply outcome) {
        std::unique_ptr<PendingReply> taken(state->pending.exchange(nullptr));
        if (!taken) {
            return;
        }
        taken->outcome = std::move(outcome);
        if (g_main_context_is_owner(g_main_context_default())) {
            taken->answer();
            return;
        }
        state->replies->hand_over(std::move(taken));
    };
}

}  // namespace

PageBridge::PageBridge(PageCallHandler handler, std::string window_label)
    : handler_(std::move(handler)),
      window_label_(std::move(window_label)),
      key_(make_random_key()),
      manager_(GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new())),
      life_(std::make_shared<PageLife>()),
      replies_(std::make_shared<PendingReplies>([](std::unique_ptr<PendingReply>& pending) {
          pending->answer();
          pending.reset();
      })),
      calls_([this](PageCallJob& job) {
          run_call(job);
          calls_waiting_.fetch_sub(1, std::memory_order_release);
      }) {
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

void PageBridge::finish_calls() { calls_.finish(); }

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
    GBytes* text = jsc_value_is_string(message) ? jsc_value_to_string_as_bytes(message) : nullptr;
    auto pending = std::make_unique<PendingReply>();
    pending->reply = webkit_script_message_reply_ref(reply);
    pending->context = GObjectPtr<JSCContext>::share(jsc_value_get_context(message));
    pending->generation = life_->generation;
    pending->life = life_;
    ++life_->unanswered;
    PageCallJob job{text, uri, std::move(pending)};
    if ((text == nullptr || g_bytes_get_size(text) <= kLargestCallOnMainThread) &&
        calls_waiting_.load(std::memory_order_acquire) == 0) {
        run_call(job);
        return;
    }
    calls_waiting_.fetch_add(1, std::memory_order_relaxed);
    calls_.queue(std::make_unique<PageCallJob>(std::move(job)));
}

void PageBridge::run_call(PageCallJob& job) const {
    gsize size = 0;
    const auto* data =
        job.text != nullptr ? static_cast<const char*>(g_bytes_get_data(job.text, &size)) : nullptr;
    PageMessageResult decoded = decode_page_message(std::string_view(data != nullptr ? data : "", size), key_);
    if (job.text != nullptr) {
        g_bytes_unref(std::exchange(job.text, nullptr));
    }
    if (!decoded.ok) {
        job.pending->outcome = PageReply{false, json_text(decoded.refusal)};
        replies_->hand_over(std::move(job.pending));
        return;
    }
    PageCall call;
    call.name = std::move(decoded.message.name);
    call.args_json = std::move(decoded.message.args_json);
    call.args_are_bytes = decoded.message.args_are_bytes;
    call.page_url = std::move(job.page_url);
    call.window_label = window_label_;
    handler_(std::move(call), make_sink(std::move(job.pending), replies_));
}

}  // namespace brevantel::platform::gtk
