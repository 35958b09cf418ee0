/*
 * Computes keyed SipHash values of 64 or 128 bits with a chosen number of rounds. Both widths
 * share the absorbing stage, which mixes the key into four words and then feeds in the data eight
 * bytes at a time; they differ in the constants mixed in and in how the final words are read out.
 * The 1-3 case takes a path with constant round counts that gives the same result as the general
 * one.
 */
#include "brevantel/assets/siphash.h"

#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

namespace brevantel::assets {
namespace {

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    // Either kind of count converts to int in the loop test, so one body serves both.
    template <typename N>
    void rounds(N n) {
        for (int i = 0; i < n; ++i) round();
    }
};

// Blocks are read as little-endian through memcpy, so the data may be unaligned and a key hashes
// alike on machines of either byte order.
std::uint64_t load_le64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// Round counts are either an int or a std::integral_constant; the constant
// form lets the compiler unroll the store's SipHash-1-3.
using Rounds13 = std::pair<std::integral_constant<int, 1>, std::integral_constant<int, 3>>;

// Initialisation and compression of every block, the length byte included.
template <typename C>
SipState absorb(C c_rounds, SipHashKey key, std::string_view data, bool wide) {
    SipState s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL,
               key.k0 ^ 0x6c7967656e657261ULL, key.k1 ^ 0x7465646279746573ULL};
    if (wide) s.v1 ^= 0xee;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // Rounds down to a multiple of 8: 13 bytes give one full block and leave five for the last
    // word.
    const std::size_t full = data.size() & ~std::size_t{7};
    for (std::size_t i = 0; i < full; i += 8) {
        const std::uint64_t m = load_le64(bytes + i);
        s.v3 ^= m;
        s.rounds(c_rounds);
        s.v0 ^= m;
    }
    // The top byte holds the length modulo 256. At most seven bytes are left over, so they never
    // reach it: with 13 bytes it is 0x0D and the tail fills the low 40 bits. Empty data still
    // absorbs this word.
    std::uint64_t last = static_cast<std::uint64_t>(data.size() & 0xff) << 56;
    for (std::size_t i = 0; i < data.size() - full; ++i) {
        last |= static_cast<std::uint64_t>(bytes[full + i]) << (8 * i);
    }
    s.v3 ^= last;
    s.rounds(c_rounds);
    s.v0 ^= last;
    return s;
}

template <typename C, typename D>
std::uint64_t narrow(C c_rounds, D d_rounds, SipHashKey key, std::string_view data) {
    SipState s = absorb(c_rounds, key, data, false);
    s.v2 ^= 0xff;
    s.rounds(d_rounds);
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

template <typename C, typename D>
Hash128 wide(C c_rounds, D d_rounds, SipHashKey key, std::string_view data) {
    SipState s = absorb(c_rounds, key, data, true);
    s.v2 ^= 0xee;
    s.rounds(d_rounds);
    const std::uint64_t h1 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
    // The second half continues from the state that gave h1, so h1 must be taken before this line
    // changes it.
    s.v1 ^= 0xdd;
    s.rounds(d_rounds);
    const std::uint64_t h2 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
    return Hash128{h1, h2};
}

}  // namespace

std::uint64_t siphash64(int c_rounds, int d_rounds, SipHashKey key, std::string_view data) {
    if (c_rounds == 1 && d_rounds == 3)
        return narrow(Rounds13::first_type{}, Rounds13::second_type{}, key, data);
    return narrow(c_rounds, d_rounds, key, data);
}

Hash128 siphash128(int c_rounds, int d_rounds, SipHashKey key, std::string_view data) {
    if (c_rounds == 1 && d_rounds == 3)
        return wide(Rounds13::first_type{}, Rounds13::second_type{}, key, data);
    return wide(c_rounds, d_rounds, key, data);
}

}  // namespace brevantel::assets
