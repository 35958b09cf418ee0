#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace brevantel::assets {

// Decodes one complete brotli stream through a 4096-byte input and a
// 4096-byte output buffer. Invalid data, a stream cut short, or bytes left
// after the stream's end give nothing.
std::optional<std::string> decode_brotli_stream(std::span<const std::uint8_t> stream);

}  // namespace brevantel::assets
