#include "commands/utf8_lossy.h"

#include <cstdint>

namespace brevantel::commands {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// Length of the valid sequence starting at `at`, or 0 with `bad` set to the
// number of bytes that form the maximal invalid prefix to replace.
std::size_t valid_sequence(std::string_view s, std::size_t at, std::size_t& bad) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    std::uint8_t lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        bool in_range = at + i < s.size() && byte(at + i) >= (i == 1 ? low : 0x80) &&
                        byte(at + i) <= (i == 1 ? high : 0xBF);
        if (!in_range) {
            bad = i;
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t bad = 0;
        std::size_t length = valid_sequence(bytes, at, bad);
        if (length > 0) {
            text.append(bytes.substr(at, length));
            at += length;
        } else {
            text.append(replacement);
            at += bad;
        }
    }
    return text;
}

}  // namespace brevantel::commands
