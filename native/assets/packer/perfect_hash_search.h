#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brevantel/assets/asset_store.h"

namespace brevantel::assets::packer {

// A hash key and displacement pairs that give every key a row of its own.
struct PerfectHash {
    std::uint64_t hash_key = 0;
    std::vector<DisplacementPair> pairs;     // one per five keys, rounded up
    std::vector<std::uint32_t> slot_of_key;  // slot_of_key[i] is the row of keys[i]
};

// Searches hash keys from a fixed seed, so a rebuild of the same keys gives
// the same tables. Keys must be distinct. No keys give no pairs.
PerfectHash find_perfect_hash(const std::vector<std::string>& keys, std::uint64_t seed = 0);

}  // namespace brevantel::assets::packer
