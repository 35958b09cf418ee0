/*
 * Searches for a minimal perfect hash: n keys onto n slots with no collision. Each candidate hash
 * key splits the keys into buckets, and each bucket needs one displacement pair that sends its
 * keys to free slots. Slots come from the same slot_for and key_hash_parts that the lookup uses,
 * so a change to either formula needs the tables rebuilt. The search is deterministic: the same
 * keys in the same order with the same seed give the same tables.
 */
#include "perfect_hash_search.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "brevantel/assets/perfect_hash.h"

namespace brevantel::assets::packer {
namespace {

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Tries to place every bucket under one hash key, biggest buckets first
// (hash, displace and compress). Gives up on a bucket after a bounded number
// of displacement pairs, and the caller then tries another key.
std::optional<PerfectHash> try_hash_key(const std::vector<std::string>& keys,
                                        std::uint64_t hash_key) {
    const auto n = static_cast<std::uint32_t>(keys.size());
    // One pair per five keys, rounded up: 11 keys give 3 pairs. The caller has excluded an empty
    // list, so the count is at least 1 and the remainder below is defined.
    const std::uint32_t pair_count = (n + 4) / 5;
    std::vector<KeyHashParts> parts(n);
    std::vector<std::vector<std::uint32_t>> buckets(pair_count);
    for (std::uint32_t i = 0; i < n; ++i) {
        parts[i] = key_hash_parts(hash_key, keys[i]);
        buckets[parts[i].g % pair_count].push_back(i);
    }
    std::vector<std::uint32_t> order(pair_count);
    std::iota(order.begin(), order.end(), 0);
    // Large buckets are hardest to fit, so they go first while most slots are free. The stable
    // sort keeps equal sizes in index order, which keeps the result repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](auto a, auto b) { return buckets[a].size() > buckets[b].size(); });

    PerfectHash result{hash_key, std::vector<DisplacementPair>(pair_count, {0, 0}),
                       std::vector<std::uint32_t>(n, 0)};
    std::vector<bool> taken(n, false);
    std::vector<std::uint32_t> slots;
    // Between 64 and 4096 values of d1: 10 keys try up to 64, 500 keys up to 500.
    const std::uint32_t d1_limit = std::max<std::uint32_t>(64, std::min<std::uint32_t>(n, 4096));
    for (std::uint32_t bucket_index : order) {
        const auto& bucket = buckets[bucket_index];
        if (bucket.empty()) continue;
        bool placed = false;
        for (std::uint32_t d1 = 0; d1 < d1_limit && !placed; ++d1) {
            for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
                slots.clear();
                bool fits = true;
                for (std::uint32_t key_index : bucket) {
                    const std::uint32_t slot = slot_for(parts[key_index], {d1, d2}, n);
                    // `taken` covers buckets already placed, `slots` the keys of this one. Nothing
                    // is marked until the whole bucket fits, so a failed pair needs no undoing.
                    if (taken[slot] || std::find(slots.begin(), slots.end(), slot) != slots.end()) {
                        fits = false;
                        break;
                    }
                    slots.push_back(slot);
                }
                if (!fits) continue;
                for (std::size_t j = 0; j < bucket.size(); ++j) {
                    taken[slots[j]] = true;
                    result.slot_of_key[bucket[j]] = slots[j];
                }
                result.pairs[bucket_index] = {d1, d2};
                placed = true;
            }
        }
        if (!placed) return std::nullopt;
    }
    return result;
}

}  // namespace

PerfectHash find_perfect_hash(const std::vector<std::string>& keys, std::uint64_t seed) {
    // No keys means no pairs, and candidate_slot then returns nothing before it takes a remainder
    // by zero.
    if (keys.empty()) return PerfectHash{};
    std::uint64_t state = seed;
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const std::uint64_t hash_key = splitmix64(state);
        if (auto found = try_hash_key(keys, hash_key)) return std::move(*found);
    }
    throw std::runtime_error("no perfect hash found for " + std::to_string(keys.size()) + " keys");
}

}  // namespace brevantel::assets::packer
