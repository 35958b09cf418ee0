#pragma once

// SipHash with a chosen number of compression (C) and finalisation (D)
// rounds. The store uses SipHash-1-3 in its 128-bit output mode; the round
// counts are parameters so the same code can be checked against the
// published SipHash-2-4 vectors.

#include <array>
#include <cstdint>
#include <string_view>

namespace brevantel::assets {

struct SipHashKey {
    std::uint64_t k0;
    std::uint64_t k1;
};

struct Hash128 {
    std::uint64_t h1;  // first eight output bytes, little-endian
    std::uint64_t h2;  // last eight output bytes, little-endian
};

std::uint64_t siphash64(int c_rounds, int d_rounds, SipHashKey key, std::string_view data);
Hash128 siphash128(int c_rounds, int d_rounds, SipHashKey key, std::string_view data);

// The store's key hash: SipHash-1-3, 128-bit, key bytes 0..7 zero and
// 8..15 the hash key in little-endian order.
inline Hash128 asset_key_hash(std::uint64_t hash_key, std::string_view key) {
    return siphash128(1, 3, SipHashKey{0, hash_key}, key);
}

}  // namespace brevantel::assets
