/*
 * Checks the 64-bit and 128-bit SipHash functions against published vectors. The first two
 * arguments are the rounds per message block and the rounds at the end, so 2, 4 is SipHash-2-4 and
 * 1, 3 is SipHash-1-3. Every case shares one key and a counting message and differs only in length
 * and rounds.
 */
#include "brevantel/assets/siphash.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace brevantel::assets {
namespace {

// The published vectors use the key 00 01 .. 0f and the message 00 01 .. (n-1).
constexpr SipHashKey kVectorKey{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};

// A length of 3 gives the bytes 00 01 02. The first byte is NUL, so the text has to be built by
// length and not from a C string.
std::string counting_message(std::size_t n) {
    std::string m;
    for (std::size_t i = 0; i < n; ++i) m.push_back(static_cast<char>(i));
    return m;
}

// Starts at the last byte so that the first one ends up lowest, whatever the byte order of the
// machine: dc c4 0f 05 58 01 ac ab becomes 0xabac0158050fc4dc.
std::uint64_t le64(const std::array<std::uint8_t, 8>& bytes) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | bytes[i];
    return v;
}

struct Vector64 {
    std::size_t length;
    std::uint64_t expected;
};

TEST(SipHash, TwoFourMatchesThePaperVectors) {
    // SipHash reads 8-byte blocks, so 7, 8, 15 and 16 test both sides of a block boundary, and 63
    // is seven full blocks plus seven bytes.
    const Vector64 vectors[] = {
        {0, 0x726fdb47dd0e0e31ULL},  {1, 0x74f839c593dc67fdULL},  {7, 0xab0200f58b01d137ULL},
        {8, 0x93f5f5799a932462ULL},  {15, 0xa129ca6149be45e5ULL}, {16, 0x3f2acc7f57c29bdbULL},
        {63, 0x958a324ceb064572ULL},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(siphash64(2, 4, kVectorKey, counting_message(v.length)), v.expected) << v.length;
    }
}

TEST(SipHash, OneThreeMatchesPublishedVectors) {
    // These are listed as output bytes, not as integers as above, so they pass through le64 before
    // the comparison.
    const std::pair<std::size_t, std::array<std::uint8_t, 8>> vectors[] = {
        {0, {0xdc, 0xc4, 0x0f, 0x05, 0x58, 0x01, 0xac, 0xab}},
        {1, {0x93, 0xca, 0x57, 0x7d, 0xf3, 0x9b, 0xf4, 0xc9}},
        {2, {0x4d, 0xd4, 0xc7, 0x4d, 0x02, 0x9b, 0xcb, 0x82}},
        {7, {0x40, 0x11, 0xb1, 0x9b, 0x98, 0x7d, 0x92, 0xd3}},
        {8, {0x8e, 0x9a, 0x29, 0x8d, 0x11, 0x95, 0x90, 0x36}},
        {15, {0x56, 0x99, 0x51, 0x2a, 0x6d, 0xd8, 0x20, 0xd3}},
        {63, {0xa8, 0xb3, 0xbb, 0xb7, 0x62, 0x90, 0x19, 0x9d}},
    };
    for (const auto& [length, bytes] : vectors) {
        EXPECT_EQ(siphash64(1, 3, kVectorKey, counting_message(length)), le64(bytes)) << length;
    }
}

TEST(SipHash, WideModeMatchesTheReference128BitVectors) {
    const std::pair<std::size_t, std::array<std::uint8_t, 16>> vectors[] = {
        {0,
         {0xa3, 0x81, 0x7f, 0x04, 0xba, 0x25, 0xa8, 0xe6, 0x6d, 0xf6, 0x72, 0x14, 0xc7, 0x55, 0x02,
          0x93}},
        {1,
         {0xda, 0x87, 0xc1, 0xd8, 0x6b, 0x99, 0xaf, 0x44, 0x34, 0x76, 0x59, 0x11, 0x9b, 0x22, 0xfc,
          0x45}},
    };
    for (const auto& [length, bytes] : vectors) {
        const Hash128 h = siphash128(2, 4, kVectorKey, counting_message(length));
        std::array<std::uint8_t, 8> first{}, second{};
        // The first eight bytes are h1 and the last eight h2, each little-endian on its own, so
        // swapped halves would fail.
        std::copy(bytes.begin(), bytes.begin() + 8, first.begin());
        std::copy(bytes.begin() + 8, bytes.end(), second.begin());
        EXPECT_EQ(h.h1, le64(first)) << length;
        EXPECT_EQ(h.h2, le64(second)) << length;
    }
}

}  // namespace
}  // namespace brevantel::assets
