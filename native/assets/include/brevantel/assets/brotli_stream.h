#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace brevantel::assets {

// Decodes one complete brotli stream through a 4096-byte input and a
// 4096-byte output buffer into a new buffer whose capacity starts at
// `expected_size` (the stream's length when 0) and grows as needed. Invalid
// data, a stream cut short, or bytes left after the stream's end give nothing.
std::optional<std::string> decode_brotli_stream(std::span<const std::uint8_t> stream,
                                                std::size_t expected_size = 0);

}  // namespace brevantel::assets
