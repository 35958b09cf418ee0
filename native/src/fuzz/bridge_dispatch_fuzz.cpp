// libFuzzer target over the bridge: arbitrary command names and argument
// texts go through payload decoding and dispatch to every service the
// program registers (app, dialog, sql, store, resources, fs, shell) and to
// the program's own commands; every call must get exactly one well-formed
// reply within a bounded time, and nothing may crash.
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "bridge/command_bridge.h"
#include "bridge/payload_decoding.h"
#include "commands/command_dispatcher.h"
#include "database/migration.h"
#include "ports/dialog_port.h"
#include "runtime/async_runtime.h"
#include "services/app_service.h"
#include "services/dialog_service.h"
#include "services/shell_service.h"
#include "services/sql_service.h"
#include "services/store_service.h"
#include "test_support.h"

namespace {

using namespace brevantel;
namespace fs = std::filesystem;

struct Dialogs final : ports::DialogPort {
    void show(ports::DialogRequest, ports::DialogAnswer answer) override { answer(true); }
};

// Admits every "plugin:" name that does not contain "deny", split the way the
// permission check splits it, so every service sees arbitrary commands.
config::PermissionVerdict admit_unless_denied(const bridge::CommandRequest& request) {
    std::string rest = request.name.substr(7);
    if (rest.find("deny") != std::string::npos)
        return config::CallRefused{config::not_allowed_by_acl_message(request.name)};
    auto bar = rest.find('|');
    std::string command = bar == std::string::npos ? "" : rest.substr(bar + 1);
    return config::ServiceCallAdmitted{
        rest.substr(0, bar), command.substr(0, command.find('|')), {}};
}

// Everything the program registers, over a throw-away data folder. Rebuilt
// now and then so that databases and stores the inputs create do not pile up.
struct Program {
    fs::path folder;
    runtime::AsyncRuntime& runtime;
    testing::FakeWindowPort windows;
    Dialogs dialogs;
    testing::FakeSecretStore secrets;
    testing::FakeLinkOpener links;
    commands::CommandContext context{runtime, windows, secrets, testing::program_identity(),
                                     runtime::spawn_blocking};
    bridge::CommandBridge bridge{admit_unless_denied, [this](bridge::CommandRequest& request) {
                                     return commands::command_dispatcher(request, context);
                                 }};

    Program(fs::path data, runtime::AsyncRuntime& shared_runtime)
        : folder(std::move(data)), runtime(shared_runtime) {
        bridge.register_service(
            "app", std::make_unique<services::AppService>(testing::program_identity()));
        bridge.register_service("dialog", std::make_unique<services::DialogService>(dialogs));
        bridge.register_service("sql", std::make_unique<services::SqlService>(
                                           database::program_migration_lists(),
                                           [this] { return folder / "config"; }, runtime));
        auto store =
            std::make_unique<services::StoreService>([this] { return folder / "data"; }, runtime);
        bridge.register_service("resources", std::make_unique<services::ResourcesService>(*store));
        bridge.register_service("store", std::move(store));
        bridge.register_service("fs", std::make_unique<bridge::EmptyService>());
        bridge.register_service("shell", std::make_unique<services::ShellService>(links));
    }
};

constexpr int inputs_per_program = 20000;

struct Harness {
    fs::path folder;
    runtime::AsyncRuntime runtime{2};
    std::unique_ptr<Program> program;
    int inputs = 0;

    Harness() {
        // Prints look for their program relative to the working folder: use
        // an empty one so every print fails to start instead of running
        // anything. TMPDIR on a memory file system spares the databases' syncs.
        std::string made = (fs::temp_directory_path() / "brevantel-fuzz-XXXXXX").string();
        if (mkdtemp(made.data()) == nullptr || chdir(made.c_str()) != 0) std::abort();
        folder = made;
        std::freopen("/dev/null", "w", stdout);
        renew();
    }
    // Called between inputs, when every earlier call has been answered.
    void renew() {
        program.reset();
        std::error_code ignored;
        fs::remove_all(folder / "program", ignored);
        program = std::make_unique<Program>(folder / "program", runtime);
    }
    Program& next() {
        if (++inputs % inputs_per_program == 0) renew();
        return *program;
    }
};

Harness& harness() {
    static Harness* made = [] {
        static Harness* harness = new Harness();
        // libFuzzer ends with exit() after its last run: leave no folder behind.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(harness->folder, ignored);
        });
        return harness;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Layout: one byte choosing the payload form (bit 0: bytes), the name up
    // to the first 0xFF, the rest as the arguments' JSON text.
    if (size == 0) return 0;
    Program& program = harness().next();
    std::uint8_t form = data[0];
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    auto separator = rest.find('\xff');
    std::string name = rest.substr(0, separator);
    std::string body = separator == std::string::npos ? "" : rest.substr(separator + 1);

    bridge::DecodedPayload payload = bridge::decode_payload(body, form & 1);
    if (!payload.ok) {
        if (payload.refusal.empty()) std::abort();
        return 0;
    }

    std::mutex mutex;
    std::condition_variable answered;
    int replies = 0;
    bridge::CommandReply reply;
    bridge::CommandRequest request;
    request.name = name;
    request.args = std::move(payload.payload);
    request.page_url = "app://localhost/index.html";
    request.window_label = "main";
    request.webview_label = "main";
    request.reply = bridge::ReplyHandle([&](bridge::CommandReply r) {
        std::lock_guard lock(mutex);
        reply = std::move(r);
        ++replies;
        answered.notify_all();
    });
    program.bridge.dispatch(std::move(request));

    std::unique_lock lock(mutex);
    // A call that is never answered (a statement loop that does not end, a
    // lost reply) is a finding.
    if (!answered.wait_for(lock, std::chrono::seconds(20), [&] { return replies > 0; }))
        std::abort();
    // A rejection is always a JSON string, and every body reads back as JSON.
    if (!reply.is_resolve() && !reply.value.is_string()) std::abort();
    if (bridge::Json::parse(reply.body(), nullptr, false).is_discarded()) std::abort();
    return 0;
}
