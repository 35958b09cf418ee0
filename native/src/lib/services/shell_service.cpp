#include "services/shell_service.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "bridge/argument_decoding.h"
#include "common/child_process.h"
#include "common/system_error.h"

extern char** environ;

namespace brevantel::services {
namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool is_openable_address(std::string_view address) {
    bool control = std::any_of(address.begin(), address.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (control) return false;
    for (std::string_view scheme : {"http://", "https://", "mailto:", "tel:"})
        if (starts_with_ignoring_case(address, scheme) && address.size() > scheme.size()) return true;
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
    // An argument vector, never a shell: the address reaches the opener as one argument.
    char* argv[] = {opener_.data(), path.value.data(), nullptr};
    common::ChildSpawnAttributes spawn_attributes;
    pid_t child = 0;
    int error = posix_spawnp(&child, opener_.c_str(), nullptr, &spawn_attributes.attributes, argv,
                             environ);
    if (error != 0) {
        request.reply.reject("failed to open " + path.value + ": " + common::system_error_text(error));
        return true;
    }
    // Reap the opener when it ends, without holding anyone up.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    request.reply.resolve(nullptr);
    return true;
}

}  // namespace brevantel::services
