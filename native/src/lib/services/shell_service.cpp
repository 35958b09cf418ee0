/*
 * Answers the open command by checking an address against a short list of schemes and handing it
 * to the link opener. A failed check rejects the request but still returns true, because the
 * command was recognised; false is kept for other commands.
 */
#include "services/shell_service.h"

#include <algorithm>

#include "brevantel/assets/text.h"
#include "bridge/argument_decoding.h"

namespace brevantel::services {

bool is_openable_address(std::string_view address) {
    // The cast keeps UTF-8 bytes of 0x80 and above from comparing as negative, and so as control
    // characters, where char is signed.
    bool control = std::any_of(address.begin(), address.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (control) return false;
    // A bare scheme is refused: "tel:" has size 4, which is not more than 4, while "TEL:1" passes.
    for (std::string_view scheme : {"http://", "https://", "mailto:", "tel:"})
        if (assets::starts_with_ignoring_ascii_case(address, scheme) && address.size() > scheme.size()) return true;
    return false;
}

bool ShellService::handle(std::string_view command, bridge::CommandRequest& request) {
    if (command != "open") return false;
    auto path = bridge::decode_text_argument(request.args, "open", "path", bridge::ExpectedText::string);
    if (!path.ok) {
        request.reply.reject(std::move(path.value));
        return true;
    }
    if (const auto* body = std::get_if<bridge::Json>(&request.args);
        body && body->is_object() && body->contains("with") && !(*body)["with"].is_null()) {
        request.reply.reject("opening with a chosen program is not supported");
        return true;
    }
    if (!is_openable_address(path.value)) {
        request.reply.reject("only http, https, mailto and tel addresses can be opened");
        return true;
    }
    if (auto error = links_.open(path.value)) {
        request.reply.reject("failed to open " + path.value + ": " + *error);
        return true;
    }
    request.reply.resolve(nullptr);
    return true;
}

}  // namespace brevantel::services
