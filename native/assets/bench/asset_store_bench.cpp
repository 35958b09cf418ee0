// Key lookup alone, and lookup + decode of the store's largest file against
// libbrotli's one-shot decoder on the same stream, in one run.
//   build/native/assets/bench/brevantel_asset_bench

#include <benchmark/benchmark.h>
#include <brotli/decode.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brevantel/assets/asset_store.h"

namespace brevantel::assets {
namespace {

const AssetStore& store() { return embedded_asset_store(); }

const AssetRow& largest_row() {
  static const AssetRow* largest = [] {
    const AssetRow* best = &store().tables().rows.front();
    for (const auto& row : store().tables().rows) {
      if (row.length > best->length) best = &row;
    }
    return best;
  }();
  return *largest;
}

void BM_KeyLookup(benchmark::State& state) {
  std::vector<std::string> keys;
  for (const auto& row : store().tables().rows) keys.emplace_back(row.key);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store().find_row(keys[i]));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_KeyLookup);

void BM_LookupAndDecodeLargest(benchmark::State& state) {
  const std::string key(largest_row().key);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto decoded = store().get(key);
    bytes = decoded->size();
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetLabel(key);
}
BENCHMARK(BM_LookupAndDecodeLargest)->Unit(benchmark::kMillisecond);

void BM_BrotliOneShotLargest(benchmark::State& state) {
  const AssetRow& row = largest_row();
  const std::uint8_t* stream = store().tables().blob.data() + row.offset;
  const std::size_t decoded_size = store().get(row.key)->size();
  std::vector<std::uint8_t> out(decoded_size);
  for (auto _ : state) {
    std::size_t size = out.size();
    const auto result = BrotliDecoderDecompress(row.length, stream, &size, out.data());
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * decoded_size));
  state.SetLabel(std::string(row.key));
}
BENCHMARK(BM_BrotliOneShotLargest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevantel::assets

BENCHMARK_MAIN();
