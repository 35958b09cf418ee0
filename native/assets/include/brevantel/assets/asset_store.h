#pragma once

// The pages' files, compiled into the program. Each stored file is one brotli
// stream in a data blob; a minimal perfect hash (SipHash-1-3, 128-bit output,
// with displacement pairs) maps a file's key ("/" + its path under the pages'
// folder) to its row. Everything here is read-only constant data, so lookups
// take no lock and may run on any number of threads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brevantel::assets {

// One displacement pair of the perfect hash.
struct DisplacementPair {
    std::uint32_t d1;
    std::uint32_t d2;
};

// One row of the table: the key and where its stream lies in the blob. Rows
// of files with identical bytes point at one and the same stream.
struct AssetRow {
    std::string_view key;
    std::uint64_t offset;
    std::uint64_t length;
    // The file's size, known at build time: decoding starts with a buffer of
    // that size, so a large file is not copied as its buffer grows.
    std::uint64_t decoded_length;
};

// A stored key with its brotli stream, as the enumeration hands it out.
struct AssetEntry {
    std::string_view key;
    std::span<const std::uint8_t> data;
};

enum class ScriptHashKind : std::uint64_t { Script = 0 };

// "'sha256-" + standard Base64 of the SHA-256 of a script's bytes + "'".
struct ScriptHash {
    ScriptHashKind kind;
    std::string_view text;
};

// A page's own script hashes, keyed by the page's key.
struct PageHashRow {
    std::string_view key;
    std::span<const ScriptHash> hashes;
};

// The constant tables a store is made from. The spans must outlive the store.
struct AssetTables {
    std::span<const DisplacementPair> pairs;
    std::span<const AssetRow> rows;
    std::uint64_t hash_key = 0;
    std::span<const ScriptHash> script_hashes;
    std::span<const DisplacementPair> page_hash_pairs;
    std::span<const PageHashRow> page_hash_rows;
    std::span<const std::uint8_t> blob;
};

class AssetStore {
public:
    explicit AssetStore(const AssetTables& tables);

    // Start hook of the web view host's asset interface; the store needs no setup.
    void start() const {}

    // The file's decoded bytes, in a new buffer owned by the caller; nothing
    // for a key that is not stored or whose stream does not decode.
    [[nodiscard]] std::optional<std::string> get(std::string_view key) const;

    // The row a key hashes to, if it holds that key: one hash, two remainders
    // and one compare.
    [[nodiscard]] const AssetRow* find_row(std::string_view key) const;

    // Every (key, stream) pair in row order.
    [[nodiscard]] std::vector<AssetEntry> entries() const;

    // The store's script hashes followed by the page's own ones.
    [[nodiscard]] std::vector<ScriptHash> csp_hashes(std::string_view page_key) const;

    [[nodiscard]] std::size_t size() const { return tables_.rows.size(); }
    [[nodiscard]] const AssetTables& tables() const { return tables_; }

private:
    AssetTables tables_;
};

// The store built from the staged pages and linked into the program.
const AssetStore& embedded_asset_store();

// A found file: decoded bytes and the type they are served as.
struct Asset {
    std::string bytes;
    std::string content_type;
};

// Either the asset or the failure text "asset not found: " + the path.
struct AssetLookup {
    std::optional<Asset> asset;
    std::string error;
};

// The request path (after the origin, query and fragment already cut) to a
// file, with the fallbacks ".html", "/index.html" and finally "/index.html".
AssetLookup lookup_asset(const AssetStore& store, std::string_view path);

// The answer to one request of the pages' origin, whatever its method.
struct AssetAnswer {
    int status;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// request_path as the web view gives it, e.g. "/index.html?x=1#y"; origin is
// the value of "Access-Control-Allow-Origin".
AssetAnswer serve_asset_request(const AssetStore& store, std::string_view request_path,
                                std::string_view origin);

}  // namespace brevantel::assets
