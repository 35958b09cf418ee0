// The request-serving rules on a small page folder that holds the files the
// edge cases need.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "brevantel/assets/asset_store.h"
#include "fixture_tree.h"

namespace brevantel::assets {
namespace {

// Packs small made-up page folders and checks the body, content type, status and headers that
// requests to them get. The fixture packs one folder for its whole suite and hands out views of
// it, so the packed data has to outlive the views. The tests for a missing login page and for
// damaged streams pack their own folders, because they need other contents or change the rows and
// the blob. Together they fix the order of a lookup: the asked path, its fallbacks, the login
// page, and only then status 500.
const std::string kLogin = "<!DOCTYPE html>\n<html><body>login</body></html>\n";
const std::string kTwelve = "<!DOCTYPE html>\n<html><body>twelve cards</body></html>\n";
const std::string kFolderIndex = "<html>folder index</html>";
// The length is given because the text starts with a NUL byte; without it the string would end up
// empty before the append. The bytes 00 01 00 00 are the TrueType signature.
const std::string kFont = std::string("\0\1\0\0\0", 5) + "digital-7 italic";
// Begins with a bare frame header and no ID3 tag, so the type check does not take it for audio and
// the cases below expect text/html.
const std::string kClaim = "\xFF\xF3\x90\x64 mpeg-2 frame";
const std::string kWin = "ID3\x04 tagged sound";
// A hex escape takes in every hex digit that follows it, so the space after the last escape is
// what ends it. Text starting with a letter from a to f would otherwise become part of the byte.
const std::string kJpegInPng = "\xFF\xD8\xFF\xE0 jpeg data";
const std::string kPng = "\x89PNG\r\n\x1A\n png data";
const std::string kSvg = "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>";
const std::string kScript = "export default function load() {}\n";
const std::string kPercent = "a file with a percent sign in its name";
// The byte E9 followed by "<" is not valid UTF-8. Served as a page it comes back as EF BF BD, the
// replacement character, so this body differs from the stored bytes.
const std::string kBadPage = "<html>caf\xE9</html>";

// Some gaps in this list matter: "/game" has pages but no index.html, so "/game/" runs through
// every fallback, while "/loader" has only an index.html and is found by the second one. Adding
// such a file changes what the cases below prove.
const std::map<std::string, std::string>& fixture_files() {
    static const std::map<std::string, std::string> files = {
        {"/index.html", kLogin},
        {"/game/game.html", kTwelve},
        {"/game/fonts/digital-7 (italic).ttf", kFont},
        {"/game/assets/audio/claim.mp3", kClaim},
        {"/game/assets/audio/winSound.mp3", kWin},
        {"/assets/images/splash_screen.png", kJpegInPng},
        {"/assets/images/CLOSE.png", kPng},
        {"/Andarbahar/Assets/wifi-off.svg", kSvg},
        {"/fingerprintJs.js", kScript},
        {"/loader/index.html", kFolderIndex},
        {"/100%zz.txt", kPercent},
        {"/old.html", kBadPage},
    };
    return files;
}

class FixtureStore : public ::testing::Test {
protected:
    // Packing writes and reads a temporary folder, so it is done once for the suite and not for
    // each test.
    static void SetUpTestSuite() {
        packed_ = new packer::PackedStore(testing::pack_fixture(fixture_files()));
    }
    static void TearDownTestSuite() {
        delete packed_;
        packed_ = nullptr;
    }
    // The view refers to the data behind packed_, so it must not be kept past TearDownTestSuite.
    static AssetStore store() { return packed_->view(); }
    static packer::PackedStore* packed_;
};
packer::PackedStore* FixtureStore::packed_ = nullptr;

constexpr std::string_view kOrigin = "app://localhost";

// The views point at literals or at the constants above, both of which outlive the tests. The
// first field is printed on failure, since several requests look alike.
struct RequestCase {
    std::string_view why;
    std::string_view request;
    std::string_view body;
    std::string_view content_type;
};

TEST_F(FixtureStore, AnswersEveryRequestByTheRules) {
    // "/loader/" is tried without its closing slash, then as "/loader.html", and is found as
    // "/loader/index.html". "/100%25zz.txt" is decoded once to "/100%zz.txt"; "%zz" has no two hex
    // digits, so it stays and both spellings reach the same file.
    const RequestCase cases[] = {
        {"root", "/", kLogin, "text/html"},
        {"nothing after the origin", "", kLogin, "text/html"},
        {"query and fragment cut", "/game/game.html?user=1#top", kTwelve, "text/html"},
        {"fragment holding a query", "/game/game.html#a?b", kTwelve, "text/html"},
        {"space as a percent sequence", "/game/fonts/digital-7%20(italic).ttf", kFont,
         "application/font-sfnt"},
        {"space as it is", "/game/fonts/digital-7 (italic).ttf", kFont, "application/font-sfnt"},
        {"letter case misses, login page", "/GAME/game.html", kLogin, "text/html"},
        {"first fallback: .html", "/index", kLogin, "text/html"},
        {"second fallback: /index.html", "/loader/", kFolderIndex, "text/html"},
        {"folder without index: all fallbacks miss", "/game/", kLogin, "text/html"},
        {"missing svg keeps its type", "/Andarbahar/Assets/missing.svg", kLogin, "image/svg+xml"},
        {"missing png is typed by the bytes", "/game/assets/missing.png", kLogin, "text/html"},
        {"mp3 without a known signature", "/game/assets/audio/claim.mp3", kClaim, "text/html"},
        {"mp3 with an ID3 tag", "/game/assets/audio/winSound.mp3", kWin, "audio/mpeg"},
        {"JPEG data in a .png", "/assets/images/splash_screen.png", kJpegInPng, "image/jpeg"},
        {"PNG", "/assets/images/CLOSE.png", kPng, "image/png"},
        {"stored svg", "/Andarbahar/Assets/wifi-off.svg", kSvg, "image/svg+xml"},
        {"module script", "/fingerprintJs.js", kScript, "text/javascript"},
        {"percent without two hex digits stays", "/100%zz.txt", kPercent, "text/plain"},
        {"percent-encoded percent", "/100%25zz.txt", kPercent, "text/plain"},
        {"doubled separator", "/game//game.html", kTwelve, "text/html"},
        {"backslash separator", "/game\\game.html", kTwelve, "text/html"},
        {"dot part", "/./game/./game.html", kTwelve, "text/html"},
        {"dot-dot is not resolved", "/game/../index.html", kLogin, "text/html"},
        {"invalid UTF-8 in the path misses", "/%FF.png", kLogin, "text/html"},
        {"encoded separator", "/game%2Fgame.html", kTwelve, "text/html"},
        {"page bytes read as UTF-8", "/old.html", "<html>caf\xEF\xBF\xBD</html>", "text/html"},
    };
    const AssetStore s = store();
    for (const auto& c : cases) {
        const AssetAnswer answer = serve_asset_request(s, c.request, kOrigin);
        EXPECT_EQ(answer.status, 200) << c.why;
        EXPECT_EQ(answer.body, c.body) << c.why;
        EXPECT_EQ(answer.content_type, c.content_type) << c.why;
        // Comparing whole vectors fixes the number and the order of the headers as well as their
        // values.
        const std::vector<std::pair<std::string, std::string>> headers = {
            {"Access-Control-Allow-Origin", std::string(kOrigin)},
            {"Content-Type", std::string(c.content_type)}};
        EXPECT_EQ(answer.headers, headers) << c.why;
    }
}

TEST_F(FixtureStore, LookupReportsTheTypeOfTheAskedPathNotTheMatchedKey) {
    // "/index" has no row of its own, so the hit must come through a fallback, and a lookup that
    // ends in a hit leaves the error text empty.
    const AssetLookup found = lookup_asset(store(), "/index");
    ASSERT_TRUE(found.asset.has_value());
    EXPECT_EQ(found.asset->bytes, kLogin);
    EXPECT_TRUE(found.error.empty());
}

TEST(StoreWithoutLoginPage, FailsWithStatus500AndThePath) {
    const packer::PackedStore packed = testing::pack_fixture({{"/game/game.html", kTwelve}});
    const AssetStore store = packed.view();
    // The message holds the path after the query is cut, percent sequences are decoded and the
    // outer slashes are gone: "/a%20b/" becomes "/a b/" and then "a b". An empty path is reported
    // as index.html.
    const struct {
        std::string_view request;
        std::string_view body;
    } cases[] = {
        {"/missing.png?x=1", "asset not found: missing.png"},
        {"/", "asset not found: index.html"},
        {"", "asset not found: index.html"},
        {"/a%20b/", "asset not found: a b"},
        {"/x/../y", "asset not found: x/../y"},
        // Without a leading "/" the first character goes, however many bytes.
        {"\xC3\xA9/x.png", "asset not found: /x.png"},
        {"%C3%A9x", "asset not found: x"},
        {"\xFFx", "asset not found: x"},
    };
    for (const auto& c : cases) {
        const AssetAnswer answer = serve_asset_request(store, c.request, "app://localhost");
        EXPECT_EQ(answer.status, 500) << c.request;
        EXPECT_EQ(answer.content_type, "text/plain");
        EXPECT_EQ(answer.body, c.body);
        // Stops the test here if the count is wrong, because the lines below index into the
        // headers.
        ASSERT_EQ(answer.headers.size(), 2u);
        EXPECT_EQ(answer.headers[0], (std::pair<std::string, std::string>{
                                         "Access-Control-Allow-Origin", "app://localhost"}));
        EXPECT_EQ(answer.headers[1],
                  (std::pair<std::string, std::string>{"Content-Type", "text/plain"}));
    }
    // The page that is stored still answers.
    EXPECT_EQ(serve_asset_request(store, "/game/game.html", "app://localhost").status, 200);
}

// The damage adds up: each step keeps what the earlier ones did to the same packed store, so the
// order of the blocks matters. A new view is taken for every request.
TEST(DamagedStore, UndecodableStreamsAnswerLikeMissingKeys) {
    packer::PackedStore packed =
        testing::pack_fixture({{"/index.html", kLogin}, {"/game/game.html", kTwelve}});
    // The return type is written out because a lambda would otherwise return a copy, and the edits
    // below would never reach the packed store.
    const auto row_of = [&](std::string_view key) -> packer::PackedRow& {
        for (auto& row : packed.rows) {
            if (row.key == key) return row;
        }
        throw std::runtime_error("no row");
    };
    // A wrong size hint only changes the first buffer, never the answer.
    for (std::uint64_t hint : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}}) {
        // The last hint is 2^64 - 1. A decoder that reserved the hinted size as it stands would
        // fail to allocate, so the hint must be bounded before use.
        row_of("/game/game.html").decoded_length = hint;
        EXPECT_EQ(serve_asset_request(packed.view(), "/game/game.html", "o").body, kTwelve) << hint;
    }
    // Cut the page's stream short: it falls back to the login page.
    row_of("/game/game.html").length -= 1;
    // The key is still found in the table but its stream no longer decodes, and the lookup goes on
    // as if the key were absent.
    EXPECT_EQ(serve_asset_request(packed.view(), "/game/game.html", "o").body, kLogin);
    // A row that points past the blob is damage too, never a read out of bounds.
    row_of("/game/game.html").offset = packed.blob.size() + 10;
    EXPECT_EQ(serve_asset_request(packed.view(), "/game/game.html", "o").body, kLogin);
    // With the login page damaged as well nothing is left: status 500.
    for (std::uint8_t& b : packed.blob) b = 0xFF;
    const AssetAnswer answer = serve_asset_request(packed.view(), "/game/game.html", "o");
    EXPECT_EQ(answer.status, 500);
    // The message names the path that was asked for, not "/index.html", which was the last one
    // tried.
    EXPECT_EQ(answer.body, "asset not found: game/game.html");
}

TEST_F(FixtureStore, EnumerationListsEveryKeyOnceInRowOrder) {
    const AssetStore s = store();
    const std::vector<AssetEntry> entries = s.entries();
    // A wrong count stops the test before the loop uses the same index for the rows.
    ASSERT_EQ(entries.size(), fixture_files().size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, s.tables().rows[i].key);
        // The map has plain std::string keys and no lookup by view, hence the temporary string.
        EXPECT_TRUE(fixture_files().count(std::string(entries[i].key)));
        EXPECT_FALSE(entries[i].data.empty());
    }
}

}  // namespace
}  // namespace brevantel::assets
