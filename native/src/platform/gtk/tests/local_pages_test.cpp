/*
 * Checks two decisions about an address: whether it is one of the program's own pages, and whether
 * it may be handed to the system's browser. The first runs as a parameterised test, so each
 * address is reported as a test of its own; the second walks through a table in one test. Both
 * tables mix accepted addresses with near misses, and a new rule needs a case of each sort.
 */
#include "brevantel/platform/gtk/local_pages.h"

#include <gtest/gtest.h>

#include <string_view>

namespace brevantel::platform::gtk {
namespace {

struct UriCase {
    std::string_view uri;
    bool expected;
};

class LocalPageTest : public testing::TestWithParam<UriCase> {};

TEST_P(LocalPageTest, OnlyTheExactLocalOriginCounts) {
    EXPECT_EQ(is_local_page(GetParam().uri), GetParam().expected) << GetParam().uri;
}

INSTANTIATE_TEST_SUITE_P(
    Uris, LocalPageTest,
    testing::Values(
        // The pages themselves.
        UriCase{"app://localhost", true}, UriCase{"app://localhost/", true},
        UriCase{"app://localhost/Andarbahar/index.html", true}, UriCase{"app://localhost/?x=1", true},
        UriCase{"app://localhost#top", true},
        // Look-alikes of another origin must not pass a prefix test.
        UriCase{"app://localhost.attacker.example/", false}, UriCase{"app://localhostx/", false},
        UriCase{"app://localhost:8080/", false}, UriCase{"app://localhost@attacker.example/", false},
        UriCase{"app://user@localhost/", false},
        // Other schemes, including the game server and dropped files.
        UriCase{"http://localhost/", false}, UriCase{"https://localhost/", false},
        UriCase{"file:///etc/passwd", false}, UriCase{"about:blank", false}, UriCase{"", false},
        UriCase{"app:/localhost/", false}, UriCase{"APP://localhost/", false}));

// Unlike the local origin, the scheme is matched here without regard to case. The colon alone is
// not enough either: "http:" is refused.
TEST(SystemBrowser, TakesOnlyHttpAndHttps) {
    const struct {
        std::string_view uri;
        bool expected;
    } cases[] = {
        {"http://127.0.0.1:3000/download", true},
        {"https://example.com/update", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"mailto:x@example.com", false},
        {"app://localhost/", false},
        {"httpx://example.com/", false},
        {"http:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(opens_in_system_browser(c.uri), c.expected) << c.uri;
    }
}

}  // namespace
}  // namespace brevantel::platform::gtk
