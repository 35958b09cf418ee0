#include <array>

#include "brevantel/assets/asset_path.h"
#include "brevantel/assets/text.h"
#include "brevantel/assets/asset_store.h"
#include "brevantel/assets/content_type.h"

namespace brevantel::assets {
namespace {

std::size_t utf8_sequence_length(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte < 0xC0) return 1;
    if (byte < 0xE0) return 2;
    if (byte < 0xF0) return 3;
    return 4;
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

AssetLookup lookup_asset(const AssetStore& store, std::string_view path) {
    // 1. One closing "/" goes.
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    // 2. Percent-decoding, then read as UTF-8.
    const std::string decoded = utf8_lossy(percent_decode(path));
    // 3. P: the path without its first character (a whole UTF-8 sequence; the
    // text is valid UTF-8 here); empty means the login page.
    const std::string p = decoded.empty() ? std::string("index.html")
                                          : decoded.substr(utf8_sequence_length(decoded[0]));

    // 4.-7. The path itself, then with ".html", then with "/index.html", then the
    // login page. The program installs no log output, so misses are not logged.
    const std::array<std::string, 4> candidates = {key_of_path(p), key_of_path(p + ".html"),
                                                   key_of_path(p + "/index.html"), "/index.html"};
    for (const std::string& key : candidates) {
        std::optional<std::string> bytes = store.get(key);
        if (!bytes) continue;
        // 9. Pages are served as UTF-8 text.
        if (ends_with(key, ".html")) *bytes = utf8_lossy(*bytes);
        // 10. The type comes from the bytes and P, not from the key that matched.
        std::string type = content_type_for(*bytes, p);
        return AssetLookup{Asset{std::move(*bytes), std::move(type)}, {}};
    }
    // 8.
    return AssetLookup{std::nullopt, "asset not found: " + p};
}

AssetAnswer serve_asset_request(const AssetStore& store, std::string_view request_path,
                                std::string_view origin) {
    const std::size_t cut = request_path.find_first_of("?#");
    if (cut != std::string_view::npos) request_path = request_path.substr(0, cut);

    AssetLookup found = lookup_asset(store, request_path);
    AssetAnswer answer;
    if (found.asset) {
        answer.status = 200;
        answer.content_type = std::move(found.asset->content_type);
        answer.body = std::move(found.asset->bytes);
    } else {
        answer.status = 500;
        answer.content_type = "text/plain";
        answer.body = std::move(found.error);
    }
    answer.headers = {{"Access-Control-Allow-Origin", std::string(origin)},
                      {"Content-Type", answer.content_type}};
    return answer;
}

}  // namespace brevantel::assets
