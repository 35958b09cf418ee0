/*
 * Decodes percent-escapes in one pass and, separately, rebuilds a path as a store key with one "/"
 * before each part it keeps. Neither step rejects input: a malformed escape stays as it is, and a
 * path with no usable part becomes "/".
 */
#include "brevantel/assets/asset_path.h"

#include <cstdint>

namespace brevantel::assets {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string key_of_path(std::string_view path) {
    std::string key;
    key.reserve(path.size() + 1);
    std::size_t start = 0;
    // The "<=" is harmless at the end: for "game/" the last turn starts at 5, the path's length,
    // where substr gives an empty part that is dropped.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") {
            key.push_back('/');
            key.append(part);
        }
        start = end + 1;
    }
    if (key.empty()) key = "/";
    return key;
}

}  // namespace brevantel::assets
