/*
 * Answers asset lookups from prebuilt tables through a perfect hash. A key is hashed to at most
 * one candidate row, whose stored key must then be compared, since a key that is not in the tables
 * can land on a row too. Only get() decompresses; entries() hands out the stored bytes, and
 * csp_hashes() uses the same hash key with its own pairs and rows.
 */
#include "brevantel/assets/asset_store.h"

#include "brevantel/assets/brotli_stream.h"
#include "brevantel/assets/perfect_hash.h"

namespace brevantel::assets {

AssetStore::AssetStore(const AssetTables& tables) : tables_(tables) {}

const AssetRow* AssetStore::find_row(std::string_view key) const {
    const std::optional<std::uint32_t> slot =
        candidate_slot(tables_.hash_key, tables_.pairs, tables_.rows.size(), key);
    if (!slot) return nullptr;
    const AssetRow& row = tables_.rows[*slot];
    return row.key == key ? &row : nullptr;
}

std::optional<std::string> AssetStore::get(std::string_view key) const {
    const AssetRow* row = find_row(key);
    if (row == nullptr) return std::nullopt;
    // A row pointing outside the blob is damage, answered like a bad stream.
    if (row->offset > tables_.blob.size() || row->length > tables_.blob.size() - row->offset) {
        return std::nullopt;
    }
    return decode_brotli_stream(tables_.blob.subspan(row->offset, row->length),
                                row->decoded_length);
}

std::vector<AssetEntry> AssetStore::entries() const {
    std::vector<AssetEntry> out;
    out.reserve(tables_.rows.size());
    for (const AssetRow& row : tables_.rows) {
        std::span<const std::uint8_t> data;
        // Offset is tested first so that the subtraction cannot wrap around. A row outside the
        // blob is still listed, with an empty span.
        if (row.offset <= tables_.blob.size() && row.length <= tables_.blob.size() - row.offset) {
            data = tables_.blob.subspan(row.offset, row.length);
        }
        out.push_back(AssetEntry{row.key, data});
    }
    return out;
}

std::vector<ScriptHash> AssetStore::csp_hashes(std::string_view page_key) const {
    // The shared hashes come first and are returned even for an unknown page; a matching page only
    // adds its own after them.
    std::vector<ScriptHash> out(tables_.script_hashes.begin(), tables_.script_hashes.end());
    const std::optional<std::uint32_t> slot = candidate_slot(
        tables_.hash_key, tables_.page_hash_pairs, tables_.page_hash_rows.size(), page_key);
    if (slot && tables_.page_hash_rows[*slot].key == page_key) {
        const auto& own = tables_.page_hash_rows[*slot].hashes;
        out.insert(out.end(), own.begin(), own.end());
    }
    return out;
}

}  // namespace brevantel::assets
