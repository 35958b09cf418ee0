// The handler of the program's own commands (names without "plugin:").
#pragma once

#include <functional>
#include <string>

#include "bridge/command_request.h"
#include "common/program_identity.h"

namespace brevantel::ports {
class SecretStore;
class WindowPort;
}
namespace brevantel::runtime {
class AsyncRuntime;
}

namespace brevantel::commands {

// What the commands reach; the dispatcher itself keeps no state.
struct CommandContext {
    runtime::AsyncRuntime& runtime;
    ports::WindowPort& windows;
    // The remembered password is the secret under the program's identifier.
    ports::SecretStore& secrets;
    const common::ProgramIdentity& program;
    // Where a print waits for its receipt program: a thread that is not one of
    // the runtime's workers, so prints never starve other commands.
    std::function<void(std::function<void()>)> start_blocking;
};

inline constexpr const char* greet_closing_sentence = "Welcome to the Brevantel counter terminal.";

// Matches the whole name byte for byte. Returns true when it took the request
// over (answered now for greet, later by a task); false leaves it untouched.
bool command_dispatcher(bridge::CommandRequest& request, const CommandContext& context);

}  // namespace brevantel::commands
