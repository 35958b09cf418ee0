// One call of a native command over the page bridge, and its single answer.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace brevantel::bridge {

using Json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// The call's body: the JSON value of the page's arguments (normally an object
// of named arguments, the empty object when the page gave none), or raw bytes
// when the page passed a byte buffer or an array that the transport sends as bytes.
using Payload = std::variant<Json, Bytes>;

// The one answer to a request: resolve with a JSON value or reject with an
// error value, which is always a JSON string in this program.
struct CommandReply {
    enum class Outcome { resolve, reject };
    Outcome outcome = Outcome::resolve;
    Json value;

    static CommandReply resolved(Json value) { return {Outcome::resolve, std::move(value)}; }
    static CommandReply rejected(std::string error) {
        return {Outcome::reject, Json(std::move(error))};
    }
    bool is_resolve() const { return outcome == Outcome::resolve; }
    // The value as JSON text, as the page's promise receives it. Invalid UTF-8
    // inside strings is replaced with U+FFFD rather than throwing.
    std::string body() const;
};

// Called with the reply, exactly once, from whatever thread answers: the
// dispatching thread for `greet` and the dispatch's own rejections
// (synchronously, inside CommandBridge::dispatch), a runtime worker or a print
// thread for tasks, the main thread for a message box's answer. The
// host must move the reply to its main loop itself before touching WebKit, and
// must drop it safely when the page or view is gone.
using ReplyCallback = std::function<void(CommandReply)>;

// Shared, single-use reply handle: copies share one state; the first answer
// consumes it and later answers are ignored.
class ReplyHandle {
public:
    ReplyHandle() = default;
    explicit ReplyHandle(ReplyCallback deliver);

    void send(CommandReply reply) const;
    void resolve(Json value) const { send(CommandReply::resolved(std::move(value))); }
    void reject(std::string error) const { send(CommandReply::rejected(std::move(error))); }
    bool answered() const;

private:
    struct State {
        std::atomic<bool> used{false};
        ReplyCallback deliver;
    };
    std::shared_ptr<State> state_;
};

// What the host hands to CommandBridge::dispatch for each accepted page call
// (after its own transport and key checks).
struct CommandRequest {
    std::string name;           // exactly the bytes the page passed to invoke
    Payload args = Json::object();
    std::string page_url;       // URL of the calling page, e.g. "app://localhost/index.html"
    std::string window_label;   // "main" in this program
    std::string webview_label;  // "main" in this program
    ReplyHandle reply;
};

}  // namespace brevantel::bridge
