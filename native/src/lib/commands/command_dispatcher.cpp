/*
 * Matches a command by name and either answers it on the calling thread or moves the request into
 * a runtime task. A task decodes the arguments it needs, calls a port and turns the outcome into
 * the reply; a print task only decodes, then leaves the waiting to start_blocking. Tasks hold
 * references to the runtime's surroundings, such as the window port and the secret store, so those
 * objects must outlive them.
 */
#include "commands/command_dispatcher.h"

#include <array>
#include <string_view>
#include <utility>

#include "bridge/argument_decoding.h"
#include "commands/receipt_printer.h"
#include "ports/secret_store.h"
#include "ports/window_port.h"
#include "runtime/async_runtime.h"

namespace brevantel::commands {
namespace {

using bridge::CommandRequest;
using bridge::ExpectedText;

constexpr std::string_view main_window = "main";

// Replies before it returns: the name Ana gives "Hello, Ana! Welcome to the Brevantel counter
// terminal."
void greet(CommandRequest& request) {
    auto name = bridge::decode_text_argument(request.args, "greet", "name",
                                             ExpectedText::borrowed_string);
    if (!name.ok) {
        request.reply.reject(std::move(name.value));
        return;
    }
    request.reply.resolve("Hello, " + name.value + "! " + greet_closing_sentence);
}

// Success resolves with null. The switch has no default, so an outcome added to the enum needs a
// case here, or its request would get no reply from this function.
void answer_window_post(const CommandRequest& request, ports::PostOutcome outcome) {
    switch (outcome) {
        case ports::PostOutcome::posted: request.reply.resolve(nullptr); break;
        case ports::PostOutcome::no_such_window:
            request.reply.reject("no window labeled 'main' found");
            break;
        case ports::PostOutcome::loop_ended:
            request.reply.reject("runtime error: failed to send message to the webview");
            break;
    }
}

void minimize_window_task(const CommandRequest& request, ports::WindowPort& windows) {
    answer_window_post(request, windows.post_minimize(main_window));
}

void close_window_task(const CommandRequest& request, ports::WindowPort& windows) {
    answer_window_post(request, windows.post_close(main_window));
}

void print_recipt_task(CommandRequest request, const CommandContext& context) {
    std::array<std::string, 3> texts;
    constexpr std::array<const char*, 3> keys = {"gameName", "functionType", "gameData"};
    // Keys are decoded in list order and the first failure answers the request, so a call lacking
    // both gameName and gameData reports gameName and no print starts.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto decoded = bridge::decode_text_argument(request.args, "print_recipt", keys[i],
                                                    ExpectedText::string);
        if (!decoded.ok) {
            request.reply.reject(std::move(decoded.value));
            return;
        }
        texts[i] = std::move(decoded.value);
    }
    // Both the closure and the catch below need the handle; the copies share one state, so a
    // second answer through either is ignored.
    auto reply = request.reply;
    // The closure owns the texts because this function may return before the print has used them.
    // It must stay copyable, since start_blocking takes a std::function.
    auto wait_for_print = [reply, texts = std::move(texts)] {
        PrintOutcome outcome = print_recipt(texts[0], texts[1], texts[2]);
        if (outcome.ok) {
            reply.resolve(std::move(outcome.text));
        } else {
            reply.reject(std::move(outcome.text));
        }
    };
    try {
        context.start_blocking(std::move(wait_for_print));
    } catch (const std::exception& error) {
        // The closure has been moved away by now, so the rejection goes through the local handle.
        reply.reject(std::string("Error executing child process: ") + error.what());
    }
}

// Only a recall passes true for answer_secret; remember and forget resolve with null even if the
// result carries a secret. A recall that succeeds without a secret also resolves with null, which
// the page can tell from a rejection.
void answer_secret_result(const CommandRequest& request, ports::SecretResult result,
                          bool answer_secret) {
    if (!result.ok) {
        request.reply.reject(std::move(result.error));
    } else if (answer_secret && result.secret) {
        request.reply.resolve(std::move(*result.secret));
    } else {
        request.reply.resolve(nullptr);
    }
}

void remember_password_task(const CommandRequest& request, const CommandContext& context) {
    auto password = bridge::decode_text_argument(request.args, "remember_password", "password",
                                                 ExpectedText::string);
    if (!password.ok) {
        request.reply.reject(std::move(password.value));
        return;
    }
    answer_secret_result(request, context.secrets.remember(context.program.identifier, password.value), false);
}

// Moves the request into a task on the runtime; nobody waits for the task.
template <typename Body>
void start_task(CommandRequest& request, const CommandContext& context, Body body) {
    // The closure owns the request from here on and is mutable so that the body may change it or
    // move it on, as the print branch does. The caller's request is left moved-from.
    context.runtime.spawn(
        [request = std::move(request), body = std::move(body)]() mutable { body(request); });
}

}  // namespace

bool command_dispatcher(CommandRequest& request, const CommandContext& context) {
    // Refers into the request, so it must not be read after a branch has moved the request into a
    // task.
    const std::string& name = request.name;
    if (name == "greet") {
        greet(request);
    } else if (name == "minimize_window") {
        // The capture binds to the window port itself, not to the context, so the task does not
        // depend on how long the context object lives.
        start_task(request, context, [&windows = context.windows](CommandRequest& r) {
            minimize_window_task(r, windows);
        });
    } else if (name == "close_window") {
        start_task(request, context, [&windows = context.windows](CommandRequest& r) {
            close_window_task(r, windows);
        });
    } else if (name == "print_recipt") {
        // The context is copied: its references still name the same objects, while start_blocking
        // becomes the task's own copy.
        start_task(request, context,
                   [context](CommandRequest& r) { print_recipt_task(std::move(r), context); });
    } else if (name == "remember_password") {
        start_task(request, context, [context](CommandRequest& r) { remember_password_task(r, context); });
    } else if (name == "recall_password") {
        start_task(request, context, [context](CommandRequest& r) {
            answer_secret_result(r, context.secrets.recall(context.program.identifier), true);
        });
    } else if (name == "forget_password") {
        start_task(request, context, [context](CommandRequest& r) {
            answer_secret_result(r, context.secrets.forget(context.program.identifier), false);
        });
    } else {
        // No branch has moved the request on this path, so the bridge can still reject it by name.
        return false;
    }
    return true;
}

}  // namespace brevantel::commands
