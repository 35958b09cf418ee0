#pragma once

// Builds the store's tables from a folder: every file under it, keyed by
// "/" + its relative path, identical contents compressed once.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "brevantel/assets/asset_store.h"

namespace brevantel::assets::packer {

struct PackOptions {
    int brotli_quality = 9;
    // Where compressed streams are kept by content hash, so a rebuild only
    // compresses what changed. Empty: no cache.
    std::filesystem::path cache_dir;
};

struct PackedRow {
    std::string key;
    std::uint64_t offset;
    std::uint64_t length;
    std::uint64_t decoded_length;
};

// The packed store held in memory; view() gives an AssetStore over it.
struct PackedStore {
    std::uint64_t hash_key = 0;
    std::vector<DisplacementPair> pairs;
    std::vector<PackedRow> rows;                 // in slot order
    std::vector<std::string> script_hash_texts;  // one per ".js" key, in walk order
    std::vector<std::uint8_t> blob;              // every distinct stream once
    std::size_t decoded_bytes = 0;
    std::size_t stream_count = 0;

    // The spans point into this object; it must outlive the returned store and
    // not change while the store is in use.
    [[nodiscard]] AssetStore view() const;

private:
    mutable std::vector<AssetRow> row_views_;
    mutable std::vector<ScriptHash> hash_views_;
};

// One file to store.
struct SourceFile {
    std::string key;
    std::vector<std::uint8_t> bytes;
};

// Every regular file under `root`, in walk order (names sorted byte-wise at
// each level, so the order does not depend on the file system).
std::vector<SourceFile> read_tree(const std::filesystem::path& root);

PackedStore pack_files(const std::vector<SourceFile>& files, const PackOptions& options);

// "'sha256-" + Base64(SHA-256(bytes)) + "'"
std::string script_hash_text(const std::vector<std::uint8_t>& bytes);

}  // namespace brevantel::assets::packer
