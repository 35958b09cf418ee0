/*
 * Turns a list of files into one blob of brotli streams plus the tables that find them. Files are
 * grouped by SHA-256 so that equal contents share a stream, the distinct contents are compressed
 * in parallel (or read from a cache folder), and the streams are joined in first-seen order. A
 * perfect hash over the keys then decides the row each file lands in. Because streams are numbered
 * before the threads start, thread timing does not affect the blob's order. Failures are thrown as
 * exceptions, including those from the worker threads.
 */
#include "asset_packer.h"

#include <brotli/encode.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <future>
#include <map>
#include <stdexcept>
#include <thread>

#include "perfect_hash_search.h"

namespace brevantel::assets::packer {
namespace fs = std::filesystem;
namespace {

// Base-2 logarithm of the brotli window, about 4 MB. It is not part of the cache file name, so
// empty the cache after changing it.
constexpr int kWindowBits = 22;

std::array<unsigned char, SHA256_DIGEST_LENGTH> sha256(const std::vector<std::uint8_t>& bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(bytes.data(), bytes.size(), digest.data());
    return digest;
}

std::string hex(const std::array<unsigned char, SHA256_DIGEST_LENGTH>& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

std::vector<std::uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // stream_for takes any existing cache file as finished, so the bytes go to a temporary name
    // first. A run killed while writing leaves a ".tmp" file, not a partial stream under the final
    // name. The inner block closes the file before the rename.
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& bytes, int quality) {
    std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(bytes.size()) + 64);
    // Goes in as the buffer's capacity and comes back as the stream's real length, which the
    // resize below then cuts to.
    std::size_t out_size = out.size();
    if (!BrotliEncoderCompress(quality, kWindowBits, BROTLI_MODE_GENERIC, bytes.size(),
                               bytes.data(), &out_size, out.data())) {
        throw std::runtime_error("brotli compression failed");
    }
    out.resize(out_size);
    return out;
}

// The stream for one content, from the cache when an earlier run made it.
std::vector<std::uint8_t> stream_for(const std::vector<std::uint8_t>& bytes,
                                     const PackOptions& options) {
    if (options.cache_dir.empty()) return compress(bytes, options.brotli_quality);
    // Content and quality together name the stream, so changed bytes or another quality miss the
    // cache and old entries need no invalidation.
    const fs::path cached = options.cache_dir / (hex(sha256(bytes)) + ".q" +
                                                 std::to_string(options.brotli_quality) + ".br");
    if (fs::exists(cached)) return read_file(cached);
    std::vector<std::uint8_t> stream = compress(bytes, options.brotli_quality);
    write_file(cached, stream);
    return stream;
}

void walk(const fs::path& root, const fs::path& dir, std::vector<SourceFile>& out) {
    // Directory iteration has no defined order, so the children are collected and sorted before
    // use. Script hashes and stream offsets follow this order, and an unsorted walk could give
    // different tables for the same folder.
    std::vector<fs::directory_entry> children(fs::directory_iterator(dir), {});
    std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    for (const auto& child : children) {
        if (child.is_directory()) {
            walk(root, child.path(), out);
        } else if (child.is_regular_file()) {
            // generic_string() uses "/" on every platform. With root "pages", the file
            // "pages/game/a.js" gets the key "/game/a.js".
            out.push_back(SourceFile{"/" + fs::relative(child.path(), root).generic_string(),
                                     read_file(child.path())});
        }
    }
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string script_hash_text(const std::vector<std::uint8_t>& bytes) {
    const auto digest = sha256(bytes);
    // For 32 digest bytes this is 4 * 11 + 1 = 45: 44 Base64 characters and the zero that
    // EVP_EncodeBlock appends. The string built below relies on that zero to find its end.
    std::array<unsigned char, 4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1> base64{};
    EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(digest.size()));
    return "'sha256-" + std::string(reinterpret_cast<const char*>(base64.data())) + "'";
}

std::vector<SourceFile> read_tree(const fs::path& root) {
    if (!fs::is_directory(root)) throw std::runtime_error("not a folder: " + root.string());
    std::vector<SourceFile> out;
    walk(root, root, out);
    return out;
}

PackedStore pack_files(const std::vector<SourceFile>& files, const PackOptions& options) {
    if (!options.cache_dir.empty()) fs::create_directories(options.cache_dir);
    PackedStore store;

    // Group identical contents: each distinct content becomes one stream.
    std::map<std::string, std::size_t> stream_of_digest;
    // Pointers into `files`, not copies, so `files` must stay unchanged until compression is done.
    std::vector<const std::vector<std::uint8_t>*> distinct;
    std::vector<std::size_t> stream_of_file;
    std::vector<std::string> keys;
    for (const SourceFile& file : files) {
        // A new digest gets the index its content is about to take in `distinct`; a known one
        // keeps its first index. Contents A, B, A give stream_of_file 0, 1, 0 and two distinct
        // entries.
        auto [it, inserted] =
            stream_of_digest.try_emplace(hex(sha256(file.bytes)), distinct.size());
        if (inserted) distinct.push_back(&file.bytes);
        stream_of_file.push_back(it->second);
        keys.push_back(file.key);
        store.decoded_bytes += file.bytes.size();
        if (ends_with(file.key, ".js"))
            store.script_hash_texts.push_back(script_hash_text(file.bytes));
    }
    {
        // Sorted in a copy because `keys` must keep the order of `files`: slot_of_key is indexed
        // by it below. Equal keys have to be refused here, since they hash to the same slot under
        // every hash key and the search could never succeed.
        std::vector<std::string> sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        if (auto dup = std::adjacent_find(sorted.begin(), sorted.end()); dup != sorted.end()) {
            throw std::runtime_error("key stored twice: " + *dup);
        }
    }

    // Compress the distinct contents on all cores; a stream's place in the
    // blob follows its first file in walk order.
    std::vector<std::vector<std::uint8_t>> streams(distinct.size());
    // Hands each index to exactly one worker. `streams` already has its full size, so workers
    // write to separate elements and need no lock.
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i; (i = next++) < distinct.size();)
            streams[i] = stream_for(*distinct[i], options);
    };
    {
        std::vector<std::future<void>> workers;
        // hardware_concurrency() may return 0 when the count is unknown; one worker still has to
        // run.
        const unsigned thread_count = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned t = 0; t < thread_count; ++t)
            workers.push_back(std::async(std::launch::async, worker));
        // get() rethrows a worker's exception here. The remaining futures then wait for their
        // threads when destroyed, so no worker outlives the locals it refers to.
        for (auto& w : workers) w.get();
    }
    std::vector<std::uint64_t> offset_of_stream(streams.size());
    for (std::size_t i = 0; i < streams.size(); ++i) {
        // The offset is the blob's size before the stream is appended: lengths 10 and 7 give
        // offsets 0 and 10.
        offset_of_stream[i] = store.blob.size();
        store.blob.insert(store.blob.end(), streams[i].begin(), streams[i].end());
    }
    store.stream_count = streams.size();

    const PerfectHash hash = find_perfect_hash(keys);
    store.hash_key = hash.hash_key;
    store.pairs = hash.pairs;
    store.rows.resize(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::size_t s = stream_of_file[i];
        // The hash is minimal, so n files fill n rows without gaps. Duplicate files get rows of
        // their own with the same offset and length.
        store.rows[hash.slot_of_key[i]] =
            PackedRow{files[i].key, offset_of_stream[s], streams[s].size(), files[i].bytes.size()};
    }
    return store;
}

// Each call refills the mutable vectors that the returned spans refer to, so a later call
// invalidates an earlier store, and calls must not overlap even though the method is const. The
// spans are taken after the loops because push_back may move the elements. The page hash tables
// stay empty.
AssetStore PackedStore::view() const {
    row_views_.clear();
    for (const PackedRow& row : rows)
        row_views_.push_back(AssetRow{row.key, row.offset, row.length, row.decoded_length});
    hash_views_.clear();
    for (const std::string& text : script_hash_texts) {
        hash_views_.push_back(ScriptHash{ScriptHashKind::Script, text});
    }
    AssetTables tables;
    tables.pairs = pairs;
    tables.rows = row_views_;
    tables.hash_key = hash_key;
    tables.script_hashes = hash_views_;
    tables.blob = blob;
    return AssetStore(tables);
}

}  // namespace brevantel::assets::packer
