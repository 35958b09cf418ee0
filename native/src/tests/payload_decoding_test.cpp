// From a page call's arguments text to the request's payload: arrays travel
// as bytes, and values nested past the limit are refused before anything is
// built from them.
#include "bridge/payload_decoding.h"

#include <gtest/gtest.h>

#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "runtime/async_runtime.h"
#include "test_support.h"

namespace brevantel {
namespace {

using bridge::Bytes;
using bridge::Json;

// Puts inner inside the given number of arrays, so an object as inner adds a level of its own:
// nested(127, {"a":1}) is 128 levels deep, while nested(129) is 129 because a bare number adds
// none.
std::string nested(std::size_t levels, std::string_view inner = "1") {
    return std::string(levels, '[') + std::string(inner) + std::string(levels, ']');
}

const std::string too_deep = "call refused: the arguments are nested deeper than 128 levels";
const std::string not_bytes = "call refused: a bytes payload must be a list of bytes";

TEST(PayloadDecoding, ArraysTravelAsBytesAndDeepValuesAreRefused) {
    // The 200000 unclosed brackets are expected to fail for their depth and not as broken JSON,
    // which pins the order: depth is checked before the text is parsed. Brackets inside a quoted
    // text, even after an escaped quote, must not raise the depth.
    struct Case {
        const char* label;
        std::string text;
        bool as_bytes;
        // The alternative held here selects the check below: a string means the call must be
        // refused with exactly that text, Bytes or Json means it must decode to that kind of
        // payload.
        std::variant<Json, Bytes, std::string> expected;  // the payload, or the refusal
    } cases[] = {
        {"named arguments", R"({"name":"Ann"})", false, Json{{"name", "Ann"}}},
        {"an array as the arguments", "[1,0,255]", true, Bytes{1, 0, 255}},
        {"an empty byte buffer", "[]", true, Bytes{}},
        {"128 levels, the limit", nested(127, R"({"a":1})"), false,
         Json::parse(nested(127, R"({"a":1})"))},
        {"129 levels", nested(129), false, too_deep},
        {"100000 levels", nested(100000), false, too_deep},
        {"unclosed levels", std::string(200000, '['), false, too_deep},
        {"brackets inside a text do not count", R"({"a":"[[[[\"[[[["})", false,
         Json{{"a", "[[[[\"[[[["}}},
        {"not JSON", "{name", false, std::string("call refused: the arguments are not JSON")},
        {"a byte above 255", "[256]", true, not_bytes},
        {"a negative byte", "[-1]", true, not_bytes},
        {"a text among bytes", R"([1,"a"])", true, not_bytes},
        {"a fraction among bytes", "[1.5]", true, not_bytes},
        {"an object sent as bytes", R"({"a":1})", true, not_bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto decoded = bridge::decode_payload(c.text, c.as_bytes);
        if (const auto* refusal = std::get_if<std::string>(&c.expected)) {
            EXPECT_FALSE(decoded.ok);
            EXPECT_EQ(decoded.refusal, *refusal);
        } else if (const auto* bytes = std::get_if<Bytes>(&c.expected)) {
            // Stops here on a refusal and prints its text, because std::get on the wrong
            // alternative would throw and hide the reason.
            ASSERT_TRUE(decoded.ok) << decoded.refusal;
            EXPECT_EQ(std::get<Bytes>(decoded.payload), *bytes);
        } else {
            ASSERT_TRUE(decoded.ok) << decoded.refusal;
            EXPECT_EQ(std::get<Json>(decoded.payload), std::get<Json>(c.expected));
        }
    }
}

TEST(PayloadDecoding, GreetWithAnArrayAnswersTheBytesPayloadCause) {
    runtime::AsyncRuntime runtime{1};
    testing::FakeWindowPort windows;
    testing::FakeSecretStore secrets;
    commands::CommandContext context{runtime, windows, secrets, testing::program_identity(),
                                     runtime::spawn_blocking};
    // The handler keeps a reference to context, so context is declared first and outlives the
    // bridge.
    bridge::CommandBridge bridge(nullptr, [&context](bridge::CommandRequest& request) {
        return commands::command_dispatcher(request, context);
    });
    // The page script sends `invoke("greet", [1])` as a bytes message.
    auto decoded = bridge::decode_payload("[1]", /*as_bytes=*/true);
    // The decoding itself succeeds, as 1 is a valid byte; the refusal checked below comes from the
    // command, which looks for a named argument and finds a bytes payload.
    ASSERT_TRUE(decoded.ok);
    testing::ReplyProbe probe;
    bridge.dispatch(testing::make_request("greet", std::move(decoded.payload), probe));
    ASSERT_TRUE(probe.ready());
    EXPECT_EQ(
        probe.get().value,
        Json("invalid args `name` for command `greet`: command greet expected a value for key name "
             "but the IPC call used a bytes payload"));
}

}  // namespace
}  // namespace brevantel
