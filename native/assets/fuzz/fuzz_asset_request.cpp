// Any byte string as the request path of the pages' origin: the answer is
// always one of the stored files (the login page last of all), with exactly
// the two headers, and nothing reads out of bounds.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "asset_packer.h"
#include "brevantel/assets/asset_path.h"
#include "brevantel/assets/text.h"
#include "brevantel/assets/asset_store.h"
#include "brevantel/assets/content_type.h"

using namespace brevantel::assets;

namespace {

// The texts cover cases a plain page would miss: a byte that is not valid UTF-8 (E9), a ".png" key
// over bytes that start like a JPEG, a key with spaces and parentheses, and a literal "%zz". The
// font text passes its length, 9, because a plain C string would end at its first zero byte.
std::vector<packer::SourceFile> fixture_files() {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"/index.html", "<!DOCTYPE html><html>login</html>"},
        {"/game/game.html", "<html>caf\xE9</html>"},
        {"/game/fonts/digital-7 (italic).ttf", std::string("\0\1\0\0\0font", 9)},
        {"/game/assets/audio/claim.mp3", "\xFF\xF3 frame"},
        {"/assets/images/splash_screen.png", "\xFF\xD8\xFF jpeg"},
        {"/loader/index.html", "<html>loader</html>"},
        {"/a/b/c.js", "let x = 1;"},
        {"/100%zz.txt", "percent"},
    };
    std::vector<packer::SourceFile> out;
    for (const auto& [key, text] : files) out.push_back({key, {text.begin(), text.end()}});
    return out;
}

// packed must stay declared before store: members are initialised in declaration order, and the
// store's spans point into packed.
struct Fixture {
    packer::PackedStore packed = packer::pack_files(fixture_files(), packer::PackOptions{});
    AssetStore store = packed.view();
    std::set<std::string> bodies;

    Fixture() {
        for (const auto& file : fixture_files()) {
            const std::string bytes(file.bytes.begin(), file.bytes.end());
            // A body may match a file byte for byte or after lossy decoding. For "/game/game.html"
            // the E9 becomes U+FFFD, so both forms go in; for pure ASCII text the set keeps one.
            bodies.insert(bytes);
            bodies.insert(utf8_lossy(bytes));
        }
    }
};

// Packed once, on the first call, and then shared by later inputs, so a run does not compress the
// files again for each one.
const Fixture& fixture() {
    static const Fixture f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const AssetAnswer answer = serve_asset_request(fixture().store, input, "app://localhost");
    if (answer.status != 200 || answer.headers.size() != 2 ||
        !fixture().bodies.count(answer.body)) {
        std::abort();
    }
    // Checked on the raw input, apart from the answer: even an empty path must give "/", and
    // "a//b" must give "/a/b".
    const std::string key = key_of_path(input);
    if (key.empty() || key[0] != '/' || key.find("//") != std::string::npos) std::abort();
    (void)content_type_for(input, input);
    return 0;
}
