/*
 * Compresses data with the Brotli encoder and checks that the decoder restores it whole or answers
 * nothing. Round trips cover sizes near the buffer limits, and the other tests cut, extend or
 * alter valid streams. The random input comes from fixed seeds, so a failure can be repeated.
 */
#include "brevantel/assets/brotli_stream.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace brevantel::assets {
namespace {

std::vector<std::uint8_t> compress(const std::string& text, int quality = 9) {
    std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()) + 64);
    // The encoder reads this as the room available and overwrites it with the bytes written, which
    // is why the vector is cut to it afterwards.
    std::size_t size = out.size();
    EXPECT_TRUE(BrotliEncoderCompress(quality, 22, BROTLI_MODE_GENERIC, text.size(),
                                      reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                                      out.data()));
    out.resize(size);
    return out;
}

std::string random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

TEST(BrotliStream, DecodesWholeContentsOfEverySize) {
    // Sizes around the 4096-byte buffers, compressible and incompressible.
    for (std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 12288u, 300000u}) {
        for (const std::string& text : {std::string(size, 'a'), random_bytes(size, 7)}) {
            const auto decoded = decode_brotli_stream(compress(text));
            // ASSERT rather than EXPECT, because the next line reads the value and must not run
            // without one.
            ASSERT_TRUE(decoded.has_value()) << size;
            EXPECT_EQ(*decoded, text) << size;
        }
    }
}

TEST(BrotliStream, EveryTruncationAnswersNothing) {
    const std::vector<std::uint8_t> stream = compress(random_bytes(9000, 3));
    // Runs from an empty stream to one byte short of the full length, so the complete stream is
    // left out.
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        EXPECT_FALSE(decode_brotli_stream(std::span(stream).first(cut)).has_value()) << cut;
    }
}

TEST(BrotliStream, CorruptDataAnswersNothing) {
    std::vector<std::uint8_t> trailing = compress("hello");
    trailing.push_back(0);
    const std::vector<std::vector<std::uint8_t>> bad = {
        {0xFF, 0xFF, 0xFF, 0xFF},  // reserved window bits
        trailing,                  // bytes after the stream's end
    };
    for (const auto& stream : bad) EXPECT_FALSE(decode_brotli_stream(stream).has_value());

    // Flipped bytes either fail or decode to something; they never crash.
    const std::string text = random_bytes(20000, 5) + std::string(20000, 'z');
    const std::vector<std::uint8_t> good = compress(text);
    int failures = 0;
    // Each turn damages one byte in a fresh copy, so flips do not add up.
    for (std::size_t i = 0; i < good.size(); i += 97) {
        std::vector<std::uint8_t> damaged = good;
        damaged[i] ^= 0x5A;
        const auto decoded = decode_brotli_stream(damaged);
        if (!decoded || *decoded != text) ++failures;
    }
    // Brotli data carries no checksum, so a flip may decode to other text. The test therefore asks
    // for one noticed change, not for a failure on every flip.
    EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace brevantel::assets
