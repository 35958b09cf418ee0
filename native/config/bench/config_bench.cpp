// Start-up cost of the compiled-in configuration, and the cost the permission
// check adds to every page call.

#include <benchmark/benchmark.h>

#include "brevantel/config/permission_resolution.h"
#include "brevantel/config/shell_config.h"

namespace brevantel::config {
namespace {

void BM_BuildGeneratedContext(benchmark::State& state) {
    for (auto _ : state) {
        ShellConfig storage;
        build_generated_context(storage);
        benchmark::DoNotOptimize(storage);
    }
}
BENCHMARK(BM_BuildGeneratedContext)->Unit(benchmark::kMicrosecond);

void BM_BuildServiceManifests(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(build_service_manifests());
}
BENCHMARK(BM_BuildServiceManifests)->Unit(benchmark::kMicrosecond);

void BM_ResolvePermissionSet(benchmark::State& state) {
    const ServiceManifests manifests = build_service_manifests();
    for (auto _ : state) {
        benchmark::DoNotOptimize(resolve_permission_set(manifests, main_window_grants(), "main"));
    }
}
BENCHMARK(BM_ResolvePermissionSet)->Unit(benchmark::kMicrosecond);

// The two calls the pages make, a five-entry command and a refusal.
void BM_PermissionCheck(benchmark::State& state) {
    static const ShellConfig config = context_thread_body();
    const char* names[] = {"plugin:dialog|confirm", "plugin:app|version", "plugin:fs|exists",
                           "plugin:window|set_title"};
    const char* name = names[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            config.permission_check.check({name, "app://localhost/index.html", "main", "main"}));
    }
    state.SetLabel(name);
}
BENCHMARK(BM_PermissionCheck)->DenseRange(0, 3);

}  // namespace
}  // namespace brevantel::config

BENCHMARK_MAIN();
