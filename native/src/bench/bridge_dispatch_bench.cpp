// Cost of the native side of one bridge call: dispatch, argument decoding and
// reply serialisation, without the web view's transport.
#include <benchmark/benchmark.h>

#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "ports/secret_store.h"
#include "ports/window_port.h"
#include "runtime/async_runtime.h"
#include "test_support.h"

namespace {

using namespace brevantel;


// Times a bridge call from building the request to having the reply's body as text, over fake
// window and secret ports. The benchmarks differ only in the command name and arguments they hand
// in: a greeting that resolves, one with a wrongly typed name, and an unknown command. The fixture
// is made before the timed loop and shared by its iterations.
void dispatch_loop(benchmark::State& state, const std::string& name, const bridge::Payload& args) {
    runtime::AsyncRuntime runtime(1);
    testing::FakeWindowPort windows;
    testing::FakeSecretStore secrets;
    commands::CommandContext context{runtime, windows, secrets, testing::program_identity(), runtime::spawn_blocking};
    bridge::CommandBridge bridge(nullptr, [&context](bridge::CommandRequest& request) {
        return commands::command_dispatcher(request, context);
    });
    std::string body;
    for (auto _ : state) {
        // Dispatch consumes the request, so every iteration needs a new one; copying the name and
        // arguments is part of the measured time.
        bridge::CommandRequest request;
        request.name = name;
        request.args = args;
        request.reply = bridge::ReplyHandle([&body](bridge::CommandReply reply) { body = reply.body(); });
        bridge.dispatch(std::move(request));
        benchmark::DoNotOptimize(body);
    }
}

void BM_GreetResolve(benchmark::State& state) {
    dispatch_loop(state, "greet", bridge::Json{{"name", "Ann"}});
}
void BM_GreetArgumentError(benchmark::State& state) {
    dispatch_loop(state, "greet", bridge::Json{{"name", 1.5}});
}
void BM_UnknownCommand(benchmark::State& state) {
    dispatch_loop(state, "print_receipt", bridge::Json::object());
}
BENCHMARK(BM_GreetResolve);
BENCHMARK(BM_GreetArgumentError);
BENCHMARK(BM_UnknownCommand);

}  // namespace

BENCHMARK_MAIN();
