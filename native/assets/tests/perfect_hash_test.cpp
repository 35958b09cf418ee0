/*
 * Checks the search for a perfect hash and the packed store that relies on it. The search turns a
 * list of keys into a hash key, a table of pairs and a slot for each key; a lookup has only the
 * first two and must arrive at the same slot. The later tests send whole folders through the
 * packer and check rows, shared streams and script hashes.
 */
#include "brevantel/assets/perfect_hash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "asset_packer.h"
#include "fixture_tree.h"
#include "perfect_hash_search.h"

namespace brevantel::assets {
namespace {

// The running number keeps the keys distinct, which a perfect hash needs, and the list is the same
// on every call. Number 0 gives "/game/assets/file0.js" and number 1 gives
// "/SixteenCard/assets/file1.png".
std::vector<std::string> page_like_keys(std::size_t n) {
    static const char* kFolders[] = {"/game/assets/", "/SixteenCard/assets/", "/Andarbahar/Assets/",
                                     "/circle/center/", "/"};
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < n; ++i) {
        keys.push_back(std::string(kFolders[i % 5]) + "file" + std::to_string(i) +
                       (i % 3 ? ".png" : ".js"));
    }
    return keys;
}

TEST(PerfectHashSearch, EveryKeyGetsItsOwnSlotWithOnePairPerFiveKeys) {
    // 5 and 6 lie on both sides of a step in the pair count, giving 1 and 2 pairs; 440 keys give
    // 88.
    for (std::size_t n : {1u, 2u, 5u, 6u, 99u, 440u, 2000u}) {
        const std::vector<std::string> keys = page_like_keys(n);
        const packer::PerfectHash hash = packer::find_perfect_hash(keys);
        EXPECT_EQ(hash.pairs.size(), (n + 4) / 5) << n;
        std::set<std::uint32_t> slots;
        for (std::size_t i = 0; i < n; ++i) {
            const auto slot = candidate_slot(hash.hash_key, hash.pairs, n, keys[i]);
            ASSERT_TRUE(slot.has_value());
            EXPECT_EQ(*slot, hash.slot_of_key[i]) << keys[i];
            slots.insert(*slot);
        }
        // The set drops duplicates, so n entries mean that no two keys collided.
        EXPECT_EQ(slots.size(), n) << "two keys share a slot";
    }
}

TEST(PerfectHashSearch, SameKeysGiveSameTables) {
    const auto keys = page_like_keys(300);
    // Searching twice must give equal results. A search that drew its hash key from a clock or a
    // random device would fail here, and the packed tables would change from build to build.
    const auto a = packer::find_perfect_hash(keys);
    const auto b = packer::find_perfect_hash(keys);
    EXPECT_EQ(a.hash_key, b.hash_key);
    EXPECT_EQ(a.slot_of_key, b.slot_of_key);
}

TEST(PerfectHashSearch, NoKeysGiveNoPairsAndEveryLookupMisses) {
    const packer::PerfectHash hash = packer::find_perfect_hash({});
    EXPECT_TRUE(hash.pairs.empty());
    // With no pairs and no rows there is nothing to take a remainder by, so the answer has to be
    // an empty optional and not a slot.
    EXPECT_FALSE(candidate_slot(hash.hash_key, hash.pairs, 0, "/index.html").has_value());

    const packer::PackedStore empty = testing::pack_fixture({});
    const AssetStore store = empty.view();
    EXPECT_EQ(store.find_row("/index.html"), nullptr);
    EXPECT_FALSE(store.get("/").has_value());
}

TEST(PackedStore, EveryStoredKeyFindsItsRowAndOthersMiss) {
    std::map<std::string, std::string> files;
    for (const std::string& key : page_like_keys(440)) files[key] = "content of " + key;
    const packer::PackedStore packed = testing::pack_fixture(files);
    const AssetStore store = packed.view();
    ASSERT_EQ(store.size(), files.size());
    for (const auto& [key, content] : files) {
        const AssetRow* row = store.find_row(key);
        ASSERT_NE(row, nullptr) << key;
        EXPECT_EQ(row->key, key);
        EXPECT_EQ(store.get(key), content);
        // Near misses: other case, one byte more or less, a closing separator.
        std::string upper = key;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& other :
             {upper, key + "x", key.substr(0, key.size() - 1), key + "/"}) {
            // get matches exact keys and has no fallbacks: a closing slash, which a request may
            // carry, is a miss here. Variants that happen to be stored are left out.
            if (files.count(other) == 0) EXPECT_FALSE(store.get(other).has_value()) << other;
        }
    }
}

TEST(PackedStore, IdenticalFilesShareOneStream) {
    const packer::PackedStore packed = testing::pack_fixture({
        {"/game/assets/CLOSE.png", "same bytes"},
        {"/assets/images/CLOSE.png", "same bytes"},
        {"/circle/center/CLOSE.png", "same bytes"},
        {"/other.txt", "other bytes"},
    });
    // Four rows but two distinct contents, so two streams.
    EXPECT_EQ(packed.stream_count, 2u);
    std::set<std::uint64_t> offsets;
    for (const auto& row : packed.rows) {
        if (row.key.ends_with("CLOSE.png")) offsets.insert(row.offset);
    }
    // All three rows put their offset into the set; a single entry left means they point at the
    // same place in the blob.
    EXPECT_EQ(offsets.size(), 1u);
}

TEST(PackedStore, ScriptHashesCoverEveryScriptInWalkOrder) {
    const packer::PackedStore packed = testing::pack_fixture({
        {"/b.js", ""},
        {"/a/z.js", "x"},
        {"/a/y.css", "y"},
        {"/c.js", ""},  // identical scripts each keep their own entry
    });
    // SHA-256 of "" and of "x" in standard Base64.
    const std::vector<std::string> expected = {
        "'sha256-LXEWQrcmsEQBYnyp+6wy9chTD7GQPMTbAiWHF5IaSIE='",  // /a/z.js
        "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='",  // /b.js
        "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='",  // /c.js
    };
    // Compares count and order too: the entries follow the sorted paths, the stylesheet adds none,
    // and an empty script still gets one.
    EXPECT_EQ(packed.script_hash_texts, expected);
    for (const auto& text : packed.script_hash_texts) EXPECT_EQ(text.size(), 53u);

    const AssetStore store = packed.view();
    // This folder holds no "/index.html", yet all three hashes come back, so the list does not
    // depend on that page being stored.
    const std::vector<ScriptHash> hashes = store.csp_hashes("/index.html");
    ASSERT_EQ(hashes.size(), 3u);
    EXPECT_EQ(hashes[0].kind, ScriptHashKind::Script);
    EXPECT_EQ(hashes[0].text, expected[0]);
}

}  // namespace
}  // namespace brevantel::assets
