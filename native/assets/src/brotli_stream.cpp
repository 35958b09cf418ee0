/*
 * Decompresses one whole Brotli stream and answers nothing unless the stream ends exactly where
 * the input does. Input is copied in chunks to a fixed buffer, and whatever each decoder call
 * produced is appended before its result is judged. The loop goes on while the decoder asks for
 * more input or more room.
 */
#include "brevantel/assets/brotli_stream.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace brevantel::assets {
namespace {

constexpr std::size_t kBufferSize = 4096;
// A size hint from damaged tables must not reserve absurd amounts up front.
constexpr std::size_t kLargestReserve = std::size_t{64} << 20;

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<std::string> decode_brotli_stream(std::span<const std::uint8_t> stream,
                                                std::size_t expected_size) {
    std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) return std::nullopt;

    std::string decoded;
    // The expected size is only a hint and is not compared with the result. Zero means unknown: a
    // 1000-byte stream then reserves 1000 bytes, and the string grows as needed.
    decoded.reserve(std::min(expected_size != 0 ? expected_size : stream.size(), kLargestReserve));
    std::array<std::uint8_t, kBufferSize> input_buffer;
    std::array<std::uint8_t, kBufferSize> output_buffer;
    std::size_t consumed = 0;  // bytes of `stream` already copied into input_buffer
    std::size_t available_in = 0;
    const std::uint8_t* next_in = input_buffer.data();

    for (;;) {
        // Refill only when the decoder has used the whole chunk, because next_in still points at
        // unread bytes in this buffer until then. A 10000-byte stream arrives as 4096, 4096 and
        // 1808 bytes.
        if (available_in == 0 && consumed < stream.size()) {
            const std::size_t chunk = std::min(kBufferSize, stream.size() - consumed);
            std::memcpy(input_buffer.data(), stream.data() + consumed, chunk);
            consumed += chunk;
            available_in = chunk;
            next_in = input_buffer.data();
        }
        std::size_t available_out = output_buffer.size();
        std::uint8_t* next_out = output_buffer.data();
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        decoded.append(reinterpret_cast<const char*>(output_buffer.data()),
                       output_buffer.size() - available_out);
        switch (result) {
            case BROTLI_DECODER_RESULT_SUCCESS:
                // A stored stream is exactly one stream; trailing bytes mean damage.
                if (available_in != 0 || consumed != stream.size()) return std::nullopt;
                return decoded;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
                if (consumed == stream.size()) return std::nullopt;  // cut short
                break;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
                // The output was appended above, so the next turn can offer the whole buffer
                // again.
                break;
            case BROTLI_DECODER_RESULT_ERROR:
            default:
                return std::nullopt;
        }
    }
}

}  // namespace brevantel::assets
