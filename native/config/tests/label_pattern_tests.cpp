/*
 * Checks glob patterns for labels in two ways. A table gives pattern, label and expected answer,
 * and each row compiles its own pattern before matching with it, so a row fails if its pattern is
 * refused. A separate test feeds malformed character classes to the same compile step and expects
 * no pattern and a reason.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "brevantel/config/label_pattern.h"

namespace brevantel::config {
namespace {

struct MatchCase {
    std::string pattern;
    std::string label;
    bool matches;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MatchCase.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.pattern << " vs " << c.label; }

class LabelPatternMatching : public testing::TestWithParam<MatchCase> {};

TEST_P(LabelPatternMatching, MatchesTheWholeLabel) {
    const auto pattern = LabelPattern::compile(GetParam().pattern);
    // Stops the row here, because the next step dereferences the optional.
    ASSERT_TRUE(pattern.has_value());
    EXPECT_EQ(pattern->matches(GetParam().label), GetParam().matches)
        << GetParam().pattern << " vs " << GetParam().label;
}

// In "[]]" the bracket right after the opening one is a member, so the class holds just "]".
INSTANTIATE_TEST_SUITE_P(
    Globs, LabelPatternMatching,
    testing::Values(MatchCase{"main", "main", true}, MatchCase{"main", "Main", false},
                    MatchCase{"main", "main ", false}, MatchCase{"main", " main", false},
                    MatchCase{"main", "mainx", false}, MatchCase{"main", "", false},
                    MatchCase{"*", "", true}, MatchCase{"*", "anything/at all", true},
                    MatchCase{"ma*", "main", true}, MatchCase{"*in", "main", true},
                    MatchCase{"m*n", "mn", true}, MatchCase{"m*n", "main2", false},
                    MatchCase{"*a*a*", "banana", true}, MatchCase{"*a*a*b", "banana", false},
                    MatchCase{"m?in", "main", true}, MatchCase{"m?in", "min", false},
                    MatchCase{"[mn]ain", "nain", true}, MatchCase{"[!m]ain", "main", false},
                    MatchCase{"[^m]ain", "rain", true}, MatchCase{"win-[0-9]", "win-7", true},
                    MatchCase{"win-[0-9]", "win-x", false}, MatchCase{"[]]", "]", true},
                    MatchCase{"a[*]", "a*", true}, MatchCase{"a[*]", "ab", false}));

TEST(LabelPatternCompile, RefusesMalformedClassesWithAReason) {
    for (const std::string bad : {"[main", "main[", "[]", "[z-a]"}) {
        std::string error;
        EXPECT_FALSE(LabelPattern::compile(bad, &error).has_value()) << bad;
        // The reason has to quote the whole pattern.
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace brevantel::config
