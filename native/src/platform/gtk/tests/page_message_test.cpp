#include "brevantel/platform/gtk/page_message.h"

#include <gtest/gtest.h>

#include <string>

namespace brevantel::platform::gtk {
namespace {

constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";

std::string message(std::string_view body) { return std::string(kKey) + std::string(body); }

TEST(PageMessage, CarriesNameArgumentsAndKind) {
    const struct {
        std::string body;
        std::string name;
        std::string args;
        bool bytes;
    } cases[] = {
        {"j5:greet{\"name\":\"Ann\"}", "greet", "{\"name\":\"Ann\"}", false},
        {"j18:plugin:app|version{}", "plugin:app|version", "{}", false},
        {"b5:print[1,2,3]", "print", "[1,2,3]", true},
        // The name may hold the separator and digits; its length decides.
        {"j4:a:1:{}", "a:1:", "{}", false},
        // Lengths count UTF-16 units: "é" is one unit, "😀" two.
        {"j2:é!{}", "é!", "{}", false},
        {"j2:😀{}", "😀", "{}", false},
        {"j0:{}", "", "{}", false},
        {std::string("j3:a\0b{}", 8), std::string("a\0b", 3), "{}", false},
    };
    for (const auto& c : cases) {
        auto result = decode_page_message(message(c.body), kKey);
        ASSERT_TRUE(result.ok) << c.body << ": " << result.refusal;
        EXPECT_EQ(result.message.name, c.name);
        EXPECT_EQ(result.message.args_json, c.args);
        EXPECT_EQ(result.message.args_are_bytes, c.bytes);
    }
}

TEST(PageMessage, RefusesCallsWithoutTheKey) {
    const std::string cases[] = {
        "j5:greet{}",                                  // no key at all
        "0123456789abcdef0123456789abcdeXj5:greet{}",  // one character off
        std::string(kKey.substr(0, 10)),               // cut inside the key
        "",
    };
    for (const auto& text : cases) {
        auto result = decode_page_message(text, kKey);
        EXPECT_FALSE(result.ok) << text;
        EXPECT_EQ(result.refusal, "call refused: missing or wrong bridge key");
    }
    EXPECT_FALSE(decode_page_message("j5:greet{}", "").ok) << "an empty key admits nothing";
}

TEST(PageMessage, RefusesMalformedMessages) {
    const std::string cases[] = {
        "",                 // nothing after the key
        "x5:greet{}",       // unknown kind
        "j:greet{}",        // no length
        "j5greet{}",        // no separator
        "j99:greet{}",      // name longer than the text
        "j5:greet",         // no arguments
        "j1234567890:x{}",  // absurd length
        "j2:\xff\xfe{}",    // not UTF-8
        "j1:😀{}",          // length ends inside a character
    };
    for (const auto& body : cases) {
        auto result = decode_page_message(message(body), kKey);
        EXPECT_FALSE(result.ok) << body;
        EXPECT_EQ(result.refusal, "call refused: malformed bridge message") << body;
    }
}

}  // namespace
}  // namespace brevantel::platform::gtk
