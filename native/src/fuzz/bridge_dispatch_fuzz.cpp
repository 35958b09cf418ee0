// libFuzzer target over the bridge: arbitrary command names and argument
// bytes go through decoding and dispatch; every call must get exactly one
// well-formed reply and nothing may crash.
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "commands/secret_store.h"
#include "ports/dialog_port.h"
#include "ports/window_port.h"
#include "runtime/async_runtime.h"
#include "services/app_service.h"
#include "services/dialog_service.h"
#include "test_support.h"

namespace {

using namespace brevantel;

struct Dialogs final : ports::DialogPort {
    void show(ports::DialogRequest, ports::DialogAnswer answer) override { answer(true); }
};

struct Harness {
    runtime::AsyncRuntime runtime{2};
    testing::FakeWindowPort windows;
    Dialogs dialogs;
    testing::FakeSecretStore secrets;
    commands::CommandContext context{runtime, windows, secrets, runtime::spawn_blocking};
    bridge::CommandBridge bridge{
        [](const bridge::CommandRequest& request) {
            std::string rest = request.name.substr(7);
            auto bar = rest.find('|');
            if (rest.find("deny") != std::string::npos)
                return bridge::PermissionVerdict{false, {}, {}, "Command " + request.name + " not allowed by ACL"};
            return bridge::PermissionVerdict{true, rest.substr(0, bar),
                                             bar == std::string::npos ? "" : rest.substr(bar + 1), {}};
        },
        [this](bridge::CommandRequest& request) { return commands::command_dispatcher(request, context); }};

    Harness() {
        bridge.register_service("dialog", std::make_unique<services::DialogService>(dialogs));
        bridge.register_service("app", std::make_unique<services::AppService>("brevantel", "1.3.6"));
        bridge.register_service("fs", std::make_unique<bridge::EmptyService>());
    }
};

Harness& harness() {
    // Prints look for their program relative to the working folder: use an
    // empty one so every print fails to start instead of running anything.
    static Harness* made = [] {
        char folder[] = "/tmp/brevantel-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
        std::freopen("/dev/null", "w", stdout);
        return new Harness();
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& h = harness();
    // Layout: one byte choosing the payload form, the name up to the first
    // NUL-free separator 0xFF, the rest as the arguments.
    if (size == 0) return 0;
    std::uint8_t form = data[0];
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    auto separator = rest.find('\xff');
    std::string name = rest.substr(0, separator);
    std::string body = separator == std::string::npos ? "" : rest.substr(separator + 1);

    bridge::Payload payload;
    if (form & 1) {
        payload = bridge::Bytes(body.begin(), body.end());
    } else {
        payload = bridge::Json::parse(body, nullptr, /*allow_exceptions=*/false);
    }

    std::mutex mutex;
    std::condition_variable answered;
    int replies = 0;
    bridge::CommandReply reply;
    bridge::CommandRequest request;
    request.name = name;
    request.args = std::move(payload);
    request.reply = bridge::ReplyHandle([&](bridge::CommandReply r) {
        std::lock_guard lock(mutex);
        reply = std::move(r);
        ++replies;
        answered.notify_all();
    });
    h.bridge.dispatch(std::move(request));

    std::unique_lock lock(mutex);
    if (!answered.wait_for(lock, std::chrono::seconds(20), [&] { return replies > 0; })) std::abort();
    // A rejection is always a JSON string, and every body reads back as JSON.
    if (!reply.is_resolve() && !reply.value.is_string()) std::abort();
    if (bridge::Json::parse(reply.body(), nullptr, false).is_discarded()) std::abort();
    return 0;
}
