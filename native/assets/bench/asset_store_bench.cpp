// Key lookup alone, lookup + decode of the store's largest picture against
// libbrotli's one-shot decoder on the same stream in the same run, and the
// decode speed and size at several brotli qualities.
//   build/native/assets/bench/brevantel_asset_bench

#include <benchmark/benchmark.h>
#include <brotli/decode.h>
#include <brotli/encode.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "brevantel/assets/asset_store.h"
#include "brevantel/assets/brotli_stream.h"

namespace brevantel::assets {
namespace {

const AssetStore& store() { return embedded_asset_store(); }

bool is_picture(std::string_view key) {
    for (std::string_view ext : {".png", ".jpg", ".jpeg", ".gif"}) {
        if (key.ends_with(ext)) return true;
    }
    return false;
}

// The largest picture of the store (the largest file while it holds none).
const AssetRow& largest_row() {
    static const AssetRow* largest = [] {
        const AssetRow* best = nullptr;
        for (const auto& row : store().tables().rows) {
            const bool better =
                best == nullptr || (is_picture(row.key) && !is_picture(best->key)) ||
                (is_picture(row.key) == is_picture(best->key) && row.length > best->length);
            if (better) best = &row;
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
    for (auto _ : state) {
        // Like an answer, every decode gets a buffer of its own (left
        // uninitialised: the raw decoder is told the exact size in advance).
        std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[decoded_size]);
        std::size_t size = decoded_size;
        const auto result = BrotliDecoderDecompress(row.length, stream, &size, out.get());
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * decoded_size));
    state.SetLabel(std::string(row.key));
}
BENCHMARK(BM_BrotliOneShotLargest)->Unit(benchmark::kMillisecond);

bool is_compressed_media(std::string_view key) { return is_picture(key) || key.ends_with(".mp3"); }

// Choosing the stream qualities: the store's largest files of one kind (up to
// 16 MB in all; kind 1 = already compressed pictures and sounds, 0 = the
// rest) compressed at several qualities, then decoded the way the store
// does. Reports the stored/decoded size ratio next to the decode speed.
struct QualitySample {
    std::vector<std::string> files;
    std::vector<std::vector<std::uint8_t>> streams;
    std::size_t decoded = 0;
    std::size_t stored = 0;
};

const QualitySample& sample_at(int quality, bool media) {
    static std::map<std::pair<int, bool>, QualitySample> samples;
    auto [it, inserted] = samples.try_emplace({quality, media});
    if (!inserted) return it->second;
    std::vector<const AssetRow*> rows;
    for (const auto& row : store().tables().rows) rows.push_back(&row);
    std::sort(rows.begin(), rows.end(), [](auto a, auto b) { return a->length > b->length; });
    std::set<std::uint64_t> seen_streams;
    QualitySample& sample = it->second;
    for (const AssetRow* row : rows) {
        if (is_compressed_media(row->key) != media) continue;
        if (!seen_streams.insert(row->offset).second) continue;
        if (sample.decoded > (16u << 20)) break;
        std::string bytes = *store().get(row->key);
        std::vector<std::uint8_t> stream(BrotliEncoderMaxCompressedSize(bytes.size()) + 64);
        std::size_t size = stream.size();
        BrotliEncoderCompress(quality, 22, BROTLI_MODE_GENERIC, bytes.size(),
                              reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                              stream.data());
        stream.resize(size);
        sample.decoded += bytes.size();
        sample.stored += size;
        sample.files.push_back(std::move(bytes));
        sample.streams.push_back(std::move(stream));
    }
    return sample;
}

void BM_DecodeAtQuality(benchmark::State& state) {
    const QualitySample& sample = sample_at(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < sample.streams.size(); ++i) {
            benchmark::DoNotOptimize(
                decode_brotli_stream(sample.streams[i], sample.files[i].size()));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.decoded));
    state.counters["stored_ratio"] =
        static_cast<double>(sample.stored) / static_cast<double>(sample.decoded);
}
BENCHMARK(BM_DecodeAtQuality)
    ->ArgsProduct({{1, 5, 9, 11}, {0, 1}})
    ->ArgNames({"quality", "media"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brevantel::assets

BENCHMARK_MAIN();
