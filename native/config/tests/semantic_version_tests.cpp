/*
 * Checks that the version parser returns either a version with all its parts or an error text, and
 * that a parsed version turns back into the same text.
 */
#include <gtest/gtest.h>

#include <string>

#include "brevantel/config/semantic_version.h"

namespace brevantel::config {
namespace {

TEST(SemanticVersion, ParsesTheProgramVersionWithoutPreReleaseOrBuild) {
    const auto parsed = parse_semantic_version("1.3.6");
    // Ends the test with the parser's own reason before the empty optional would be read.
    ASSERT_TRUE(parsed.version.has_value()) << parsed.error;
    EXPECT_EQ(parsed.version->major, 1u);
    EXPECT_EQ(parsed.version->minor, 3u);
    EXPECT_EQ(parsed.version->patch, 6u);
    EXPECT_TRUE(parsed.version->pre_release.empty());
    EXPECT_TRUE(parsed.version->build.empty());
    EXPECT_EQ(parsed.version->text(), "1.3.6");
}

TEST(SemanticVersion, KeepsPreReleaseAndBuildParts) {
    const auto parsed = parse_semantic_version("10.0.1-rc.1+build.5");
    ASSERT_TRUE(parsed.version.has_value()) << parsed.error;
    EXPECT_EQ(parsed.version->pre_release, "rc.1");
    EXPECT_EQ(parsed.version->build, "build.5");
    EXPECT_EQ(parsed.version->text(), "10.0.1-rc.1+build.5");
    // Leading zeros are allowed in the build part, whereas "1.3.6-01" below is refused for one in
    // the pre-release part.
    EXPECT_EQ(parse_semantic_version("1.0.0+007").version->build, "007");
}

TEST(SemanticVersion, RefusesWhatIsNoVersion) {
    // The long major number has twenty nines, more than 64 bits can hold, so overflow must be
    // refused and not wrapped.
    for (const std::string bad :
         {"", "1", "1.3", "1.3.", "1.3.6.0", "v1.3.6", "01.3.6", "1.3.6-", "1.3.6-01", "1.3.6-a..b",
          "1.3.6+", "1.3.6 ", " 1.3.6", "1.3.x", "99999999999999999999.0.0", "1.3.6-ä"}) {
        const auto parsed = parse_semantic_version(bad);
        EXPECT_FALSE(parsed.version.has_value()) << '"' << bad << '"';
        EXPECT_FALSE(parsed.error.empty()) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace brevantel::config
