// Properties of the store built from the staged pages and linked into the
// program. The pages grow over time, so these hold for whatever is staged.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "brevantel/assets/asset_store.h"
#include "brevantel/assets/perfect_hash.h"

namespace brevantel::assets {
namespace {

// Walks the rows, entries and script hashes of the linked-in store and checks that key lookup,
// decoding and request serving agree with them. The tests reach the store through this one
// accessor and only read it, so they can run in any order. Most loop over whatever rows exist, but
// two name concrete paths and fail when those files are not staged. Expected bodies come out of
// the store itself, so these tests show that its parts agree, not that a page has a particular
// text.
const AssetStore& store() { return embedded_asset_store(); }

TEST(EmbeddedStore, EveryKeyLandsOnItsOwnRow) {
    const auto& rows = store().tables().rows;
    // One pair serves up to five keys, rounded up: 5 rows give (5 + 4) / 5 = 1 pair, 6 rows give
    // 2, and no rows give 0.
    EXPECT_EQ(store().tables().pairs.size(), (rows.size() + 4) / 5);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Works the slot out from the tables directly, so a bad table shows up here apart from
        // anything find_row does on top.
        const auto slot = candidate_slot(store().tables().hash_key, store().tables().pairs,
                                         rows.size(), rows[i].key);
        ASSERT_TRUE(slot.has_value());
        EXPECT_EQ(*slot, i) << rows[i].key;
        // Compares addresses: the result has to be this very element of the table, not an equal
        // row somewhere else.
        EXPECT_EQ(store().find_row(rows[i].key), &rows[i]);
    }
}

TEST(EmbeddedStore, KeysThatAreNotStoredMiss) {
    std::set<std::string_view> keys;
    for (const auto& row : store().tables().rows) keys.insert(row.key);
    for (const auto& row : store().tables().rows) {
        const std::string key(row.key);
        std::string upper = key;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // For "/index.html" the variants are "/index.htmlx", "/index.html/", "/INDEX.HTML" and
        // "index.html". A lookup that ignored case, dropped a closing slash or added the leading
        // one would find a row for one of them.
        for (const std::string& other : {key + "x", key + "/", upper, key.substr(1)}) {
            // A variant can be a stored key in its own right, for instance when the key has no
            // letters and the upper-case form equals it, so those are left out.
            if (!keys.count(other)) EXPECT_EQ(store().find_row(other), nullptr) << other;
        }
    }
}

TEST(EmbeddedStore, KeysAreAbsoluteCleanPathsAndNoTwoDifferOnlyInCase) {
    std::set<std::string> folded;
    for (const auto& row : store().tables().rows) {
        EXPECT_TRUE(row.key.starts_with("/")) << row.key;
        EXPECT_EQ(row.key.find("//"), std::string_view::npos) << row.key;
        EXPECT_EQ(row.key.find('\\'), std::string_view::npos) << row.key;
        // Request paths are percent-decoded before the lookup. A key holding "%20" could not be
        // reached by writing it plainly, because the request would look for a space instead.
        EXPECT_EQ(row.key.find('%'), std::string_view::npos) << row.key;
        std::string lower(row.key);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // insert reports false when the folded text is already there, so "/a/X.png" and "/a/x.png"
        // fail on the second of the two.
        EXPECT_TRUE(folded.insert(lower).second) << "case-only twin: " << row.key;
    }
}

TEST(EmbeddedStore, EveryStreamDecodesAndEveryScriptHasAHash) {
    std::size_t scripts = 0;
    for (const AssetEntry& entry : store().entries()) {
        EXPECT_TRUE(store().get(entry.key).has_value()) << entry.key;
        if (entry.key.ends_with(".js")) ++scripts;
    }
    // Counted per key, not per distinct content: two paths with the same script bytes need two
    // entries.
    EXPECT_EQ(store().tables().script_hashes.size(), scripts);
    for (const ScriptHash& hash : store().tables().script_hashes) {
        // 53 is the opening quote, 7 characters of "sha256-", 44 of Base64 and the closing quote.
        // A 32-byte digest leaves two bytes over after ten groups of three, which is why the
        // Base64 ends in exactly one "=".
        EXPECT_EQ(hash.text.size(), 53u);
        EXPECT_TRUE(hash.text.starts_with("'sha256-") && hash.text.ends_with("='"));
    }
}

// Files the build itself puts into the store, whatever the pages hold.
TEST(EmbeddedStore, HoldsThePublishedLibrariesAtEveryPathThePagesUse) {
    const struct {
        std::string_view key;
        std::string_view type;
    } libraries[] = {
        {"/assets/js/jquery.min.js", "text/javascript"},
        {"/Andarbahar/Assets/js/jquery.min.js", "text/javascript"},
        {"/assets/js/socket.io.js", "text/javascript"},
        {"/Andarbahar/socket.js", "text/javascript"},
        {"/assets/js/moment.min.js", "text/javascript"},
        {"/assets/js/daterangepicker.min.js", "text/javascript"},
        {"/assets/css/daterangepicker.css", "text/css"},
        {"/SixteenCard/assets/css/daterangepicker.css", "text/css"},
        {"/fingerprintJs.js", "text/javascript"},
        {"/Andarbahar/output.css", "text/css"},
    };
    for (const auto& lib : libraries) {
        const AssetAnswer answer = serve_asset_request(store(), lib.key, "app://localhost");
        EXPECT_EQ(answer.status, 200) << lib.key;
        EXPECT_EQ(answer.content_type, lib.type) << lib.key;
        // The status alone proves little, since a missing path falls back to the login page and
        // also answers 200. This check tells the two apart.
        EXPECT_NE(store().find_row(lib.key), nullptr) << lib.key << " is not stored";
    }
    // Copies for the 16-card page share the stream of their source.
    EXPECT_EQ(store().find_row("/assets/js/jquery.min.js")->offset,
              store().find_row("/SixteenCard/assets/js/jquery.min.js")->offset);
    // Looks into the decoded text, so a stylesheet generated by another Tailwind version fails
    // here even though it is stored and served.
    EXPECT_NE(store().get("/Andarbahar/output.css")->find("tailwindcss v4.0.14"),
              std::string::npos);
}

// The request rules on the real files, wherever the pages have them.
TEST(EmbeddedStore, AnswersTheEdgeCasesOnTheRealFiles) {
    // These three strings own the bytes that the body views in the table point at, so they must
    // live as long as the table does.
    const std::string login = *store().get("/index.html");
    const std::string font = *store().get("/game/fonts/digital-7 (italic).ttf");
    const std::string claim = *store().get("/game/assets/audio/claim.mp3");
    const struct {
        std::string_view request;
        std::string_view body;  // empty: the stored file of that path
        std::string_view type;
    } cases[] = {
        {"/", login, "text/html"},
        {"", login, "text/html"},
        {"/index.html?x=1#y", login, "text/html"},
        {"/index", login, "text/html"},
        {"/INDEX.HTML", login, "text/html"},
        {"/game/", login, "text/html"},
        {"/game/fonts/digital-7%20(italic).ttf", font, "application/font-sfnt"},
        {"/Andarbahar/Assets/no-such-picture.svg", login, "image/svg+xml"},
        {"/game/assets/default.png", login, "text/html"},
        {"/game/assets/audio/claim.mp3", claim, "text/html"},
        {"/game/assets/audio/winSound.mp3", "", "audio/mpeg"},
        {"/assets/images/splash_screen.png", "", "image/jpeg"},
        {"/game/assets/info_modal/info_background.png", "", "image/jpeg"},
        {"/assets/images/CLOSE.png", "", "image/png"},
        {"/fingerprintJs.js", "", "text/javascript"},
        {"/Andarbahar/Assets/wifi-off.svg", "", "image/svg+xml"},
    };
    for (const auto& c : cases) {
        const AssetAnswer answer = serve_asset_request(store(), c.request, "app://localhost");
        EXPECT_EQ(answer.status, 200) << c.request;
        EXPECT_EQ(answer.content_type, c.type) << c.request;
        if (!c.body.empty()) {
            // Compared inside EXPECT_TRUE, so a mismatch prints the request and not a whole font
            // or sound file.
            EXPECT_TRUE(answer.body == c.body) << c.request;
        } else {
            // Needed because a missing file would also answer 200. The raw request can serve as
            // the key here, since the cases with an empty body have no query and no percent
            // sequence.
            EXPECT_NE(store().find_row(c.request), nullptr) << c.request << " is not stored";
        }
    }
}

// Every stored file is served with the type its kind calls for, so a picture,
// sound or font drawn in the wrong format shows up here.
TEST(EmbeddedStore, EveryFileGetsTheTypeOfItsKind) {
    // A .png may also be image/jpeg because the type of a picture follows its bytes, and some
    // staged .png files hold JPEG data.
    const std::map<std::string_view, std::set<std::string_view>> allowed = {
        {".html", {"text/html"}}, {".js", {"text/javascript"}},
        {".css", {"text/css"}},   {".png", {"image/png", "image/jpeg"}},
        {".jpg", {"image/jpeg"}}, {".jpeg", {"image/jpeg"}},
        {".gif", {"image/gif"}},  {".svg", {"image/svg+xml"}},
        {".mp3", {"audio/mpeg"}}, {".ttf", {"application/font-sfnt"}},
        {".txt", {"text/plain"}},
    };
    for (const auto& row : store().tables().rows) {
        const std::string_view key = row.key;
        // Without a dot rfind gives npos, which substr would reject by throwing. The min turns it
        // into the key's length, so the extension becomes empty and the file is skipped below.
        // "/a/b.min.js" gives ".js".
        const std::string_view ext = key.substr(std::min(key.rfind('.'), key.size()));
        const auto kind = allowed.find(ext);
        if (kind == allowed.end()) continue;  // kinds the pages do not use
        const AssetAnswer answer = serve_asset_request(store(), key, "app://localhost");
        if (key.ends_with("/claim.mp3")) {
            EXPECT_EQ(answer.content_type, "text/html") << key;  // its frames start FF F3
        } else {
            EXPECT_TRUE(kind->second.count(answer.content_type))
                << key << " served as " << answer.content_type;
        }
    }
}

TEST(EmbeddedStore, LookupsOnManyThreadsAgreeWithOneThread) {
    std::vector<std::string> keys;
    std::vector<std::string> expected;
    for (const auto& row : store().tables().rows) {
        // This is the length of the stored stream, not of the decoded file, so a file that packs
        // well can be larger than 1 MiB and still take part.
        if (row.length > (1u << 20)) continue;  // keep the test quick
        keys.emplace_back(row.key);
        // Filled before the first thread starts; from then on both vectors are only read and need
        // no lock.
        expected.push_back(serve_asset_request(store(), row.key, "o").body);
    }
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference and stays alive until the joins below.
        threads.emplace_back([&, t] {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                // Each thread visits every key once but starts 7 keys after the previous one: with
                // 100 keys, thread 3 starts at 21 and wraps from 99 to 0. Different files are thus
                // decoded at the same time. With no keys the loop never runs, so there is no
                // division by zero.
                const std::size_t k = (i + static_cast<std::size_t>(t) * 7) % keys.size();
                if (serve_asset_request(store(), keys[k], "o").body != expected[k]) ++mismatches;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace brevantel::assets
