/*
 * Checks the text steps behind asset lookup with tables of inputs and expected results: building a
 * key, decoding percent-escapes and repairing UTF-8. Each function is called alone, so no case
 * covers their combined effect. A failed row prints its input and the loop goes on to the next.
 */
#include "brevantel/assets/asset_path.h"
#include "brevantel/assets/text.h"

#include <gtest/gtest.h>

namespace brevantel::assets {
namespace {

// Both fields view string literals, which live as long as the program. An expected NUL needs an
// explicit length, or the view would be empty.
struct Case {
    std::string_view input;
    std::string_view expected;
};

TEST(KeyOfPath, SplitsOnBothSeparatorsAndKeepsDotDot) {
    const Case cases[] = {
        {"game/game.html", "/game/game.html"},
        {"/game/game.html", "/game/game.html"},
        {"game//game.html", "/game/game.html"},
        {"game\\game.html", "/game/game.html"},
        {"game/", "/game"},
        {"./game/./game.html", "/game/game.html"},
        {"game/../index.html", "/game/../index.html"},
        {"", "/"},
        {"/", "/"},
        {"\\.\\", "/"},
        {"game/fonts/digital-7 (italic).ttf", "/game/fonts/digital-7 (italic).ttf"},
    };
    for (const auto& c : cases) EXPECT_EQ(key_of_path(c.input), c.expected) << c.input;
}

// In "%%41" the first "%" is followed by "%4", which is not two hex digits, so it is copied alone
// and the scan then decodes "%41" to "A".
TEST(PercentDecode, DecodesOnlyPercentWithTwoHexDigits) {
    const Case cases[] = {
        {"digital-7%20(italic).ttf", "digital-7 (italic).ttf"},
        {"%41%62%2f", "Ab/"},
        {"%4a%4A", "JJ"},
        {"100%zz", "100%zz"},
        {"%", "%"},
        {"%4", "%4"},
        {"a%4g", "a%4g"},
        {"%%41", "%A"},
        {"%2541", "%41"},  // decoded once only
        {"%00", std::string_view("\0", 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(percent_decode(c.input), c.expected) << c.input;
}

// The count of replacements depends on where a sequence breaks. After ED the second byte may reach
// only 9F, so ED A0 80 fails at once and each of its bytes is replaced; E2 82 is a good start cut
// short and gets one mark.
TEST(Utf8Lossy, ReplacesEachMaximalInvalidSequence) {
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9", "\xC3\xA9"},                  // valid two-byte
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // valid four-byte
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                         // never valid byte
        {"\xC3", "\xEF\xBF\xBD"},      // cut short at the end
        {"\xE2\x82", "\xEF\xBF\xBD"},  // one maximal prefix, one replacement
        {"\xE2\x82"
         "A",
         "\xEF\xBF\xBD"
         "A"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong: two replacements
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace brevantel::assets
