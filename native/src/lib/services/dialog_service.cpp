/*
 * Turns the confirm, ask and message commands into a request for a native dialog. The command name
 * fixes the buttons, the arguments are decoded in turn, and the first bad one rejects the request
 * before a box is shown. The user's answer reaches the page through the callback handed to the
 * dialog port, not from handle itself.
 */
#include "services/dialog_service.h"

#include "bridge/argument_decoding.h"

namespace brevantel::services {
namespace {

using bridge::Json;

// An optional text member: absent or null gives none, anything else but a
// text is an argument error.
bool optional_text(const bridge::CommandRequest& request, std::string_view command,
                   std::string_view key, std::optional<std::string>& out) {
    const auto* body = std::get_if<Json>(&request.args);
    if (body == nullptr || !body->is_object()) return true;
    auto found = body->find(std::string(key));
    if (found == body->end() || found->is_null()) return true;
    auto decoded = bridge::decode_text_argument(request.args, command, key, bridge::ExpectedText::string);
    if (!decoded.ok) {
        request.reply.reject(std::move(decoded.value));
        // False means the reply has already been rejected, so the caller must stop without
        // answering again.
        return false;
    }
    out = std::move(decoded.value);
    return true;
}

// An empty optional equals no text, so a missing kind becomes info, as does an unknown one.
ports::DialogKind kind_from_text(const std::optional<std::string>& kind) {
    if (kind == "warning") return ports::DialogKind::warning;
    if (kind == "error") return ports::DialogKind::error;
    return ports::DialogKind::info;
}

}  // namespace

bool DialogService::handle(std::string_view command, bridge::CommandRequest& request) {
    ports::DialogButtons buttons;
    if (command == "confirm") {
        buttons = ports::DialogButtons::ok_cancel;
    } else if (command == "ask") {
        buttons = ports::DialogButtons::yes_no;
    } else if (command == "message") {
        buttons = ports::DialogButtons::ok;
    } else {
        return false;
    }
    std::string name(command);
    auto message = bridge::decode_text_argument(request.args, name, "message", bridge::ExpectedText::string);
    if (!message.ok) {
        request.reply.reject(std::move(message.value));
        return true;
    }
    ports::DialogRequest box;
    box.message = std::move(message.value);
    box.buttons = buttons;
    std::optional<std::string> kind;
    // The chain stops at the first failure, so only one rejection is sent. A message box has no
    // cancel button, so its cancelLabel is not even decoded.
    if (!optional_text(request, name, "title", box.title) ||
        !optional_text(request, name, "kind", kind) ||
        !optional_text(request, name, "okLabel", box.ok_label) ||
        (buttons != ports::DialogButtons::ok &&
         !optional_text(request, name, "cancelLabel", box.cancel_label)))
        return true;
    box.kind = kind_from_text(kind);

    // The callback keeps its own copy of the reply and does not depend on request still existing.
    auto reply = request.reply;
    bool answers_choice = buttons != ports::DialogButtons::ok;
    dialogs_.show(std::move(box), [reply, answers_choice](bool accepted) {
        if (answers_choice) {
            reply.resolve(accepted);
        } else {
            reply.resolve(nullptr);
        }
    });
    return true;
}

}  // namespace brevantel::services
