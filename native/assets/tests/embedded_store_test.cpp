// Properties of the store built from the staged pages and linked into the
// program. The pages grow over time, so these hold for whatever is staged.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "brevantel/assets/asset_store.h"
#include "brevantel/assets/perfect_hash.h"

namespace brevantel::assets {
namespace {

const AssetStore& store() { return embedded_asset_store(); }

TEST(EmbeddedStore, EveryKeyLandsOnItsOwnRow) {
  const auto& rows = store().tables().rows;
  EXPECT_EQ(store().tables().pairs.size(), (rows.size() + 4) / 5);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto slot = candidate_slot(store().tables().hash_key, store().tables().pairs, rows.size(), rows[i].key);
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(*slot, i) << rows[i].key;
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
    for (const std::string& other : {key + "x", key + "/", upper, key.substr(1)}) {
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
    EXPECT_EQ(row.key.find('%'), std::string_view::npos) << row.key;
    std::string lower(row.key);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(folded.insert(lower).second) << "case-only twin: " << row.key;
  }
}

TEST(EmbeddedStore, EveryStreamDecodesAndEveryScriptHasAHash) {
  std::size_t scripts = 0;
  for (const AssetEntry& entry : store().entries()) {
    EXPECT_TRUE(store().get(entry.key).has_value()) << entry.key;
    if (entry.key.ends_with(".js")) ++scripts;
  }
  EXPECT_EQ(store().tables().script_hashes.size(), scripts);
  for (const ScriptHash& hash : store().tables().script_hashes) {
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
    EXPECT_NE(store().find_row(lib.key), nullptr) << lib.key << " is not stored";
  }
  // Copies for the 16-card page share the stream of their source.
  EXPECT_EQ(store().find_row("/assets/js/jquery.min.js")->offset,
            store().find_row("/SixteenCard/assets/js/jquery.min.js")->offset);
  EXPECT_NE(store().get("/Andarbahar/output.css")->find("tailwindcss v4.0.14"), std::string::npos);
}

}  // namespace
}  // namespace brevantel::assets
