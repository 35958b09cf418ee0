#pragma once

// Text helpers of the lowest layer, shared by every layer above it: the one
// lossy UTF-8 decoding and the one ASCII case-insensitive comparison.

#include <string>
#include <string_view>

namespace brevantel::assets {

// The bytes read as UTF-8, each maximal invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// ASCII letters only, whatever the locale: schemes, hosts and signatures are
// ASCII, and other bytes compare as they are.
constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

constexpr bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equals_ignoring_ascii_case(text.substr(0, prefix.size()), prefix);
}

}  // namespace brevantel::assets
