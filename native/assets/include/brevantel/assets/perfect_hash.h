#pragma once

// The slot formula shared by the run-time lookup and the packer's search.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "brevantel/assets/asset_store.h"
#include "brevantel/assets/siphash.h"

namespace brevantel::assets {

// The three numbers a key contributes to its slot.
struct KeyHashParts {
    std::uint32_t g;   // bits 32..63 of h1: picks the pair
    std::uint32_t f1;  // bits 0..31 of h1
    std::uint32_t f2;  // bits 0..31 of h2
};

inline KeyHashParts key_hash_parts(std::uint64_t hash_key, std::string_view key) {
    const Hash128 h = asset_key_hash(hash_key, key);
    return KeyHashParts{static_cast<std::uint32_t>(h.h1 >> 32), static_cast<std::uint32_t>(h.h1),
                        static_cast<std::uint32_t>(h.h2)};
}

// slot = ((d2 + f1 * d1 + f2) mod 2^32) mod rows
inline std::uint32_t slot_for(const KeyHashParts& parts, DisplacementPair pair,
                              std::uint32_t row_count) {
    const std::uint32_t mixed = pair.d2 + parts.f1 * pair.d1 + parts.f2;  // wraps mod 2^32
    return mixed % row_count;
}

// The one row a key can live in, or nothing when the table has no pairs.
inline std::optional<std::uint32_t> candidate_slot(std::uint64_t hash_key,
                                                   std::span<const DisplacementPair> pairs,
                                                   std::size_t row_count, std::string_view key) {
    if (pairs.empty() || row_count == 0) return std::nullopt;
    const KeyHashParts parts = key_hash_parts(hash_key, key);
    const DisplacementPair pair = pairs[parts.g % static_cast<std::uint32_t>(pairs.size())];
    return slot_for(parts, pair, static_cast<std::uint32_t>(row_count));
}

}  // namespace brevantel::assets
