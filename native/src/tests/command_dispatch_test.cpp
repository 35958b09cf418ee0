// Dispatch of the program's own commands and decoding of their arguments.
#include <gtest/gtest.h>

#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "runtime/async_runtime.h"
#include "test_support.h"

namespace brevantel {
namespace {

using bridge::Bytes;
using bridge::Json;
using testing::ReplyProbe;

// Built from the program's own constant, so a new closing sentence needs no change in the expected
// texts.
const std::string greeting_tail = std::string("! ") + commands::greet_closing_sentence;

// Wires a real bridge and dispatcher to a fake window port and a fake secret store. Members are
// made from top to bottom and destroyed in reverse: context is built from the runtime and the
// fakes, and the bridge's callbacks use context and permission_asked, so the bridge has to stay
// last.
struct DispatchFixture : ::testing::Test {
    runtime::AsyncRuntime runtime{2};
    testing::FakeWindowPort windows;
    testing::FakeSecretStore secrets;
    commands::CommandContext context{runtime, windows, secrets, testing::program_identity(),
                                     [](std::function<void()> work) { runtime::spawn_blocking(std::move(work)); }};
    bool permission_asked = false;
    bridge::CommandBridge bridge{
        [this](const bridge::CommandRequest&) -> config::PermissionVerdict {
            // The check refuses whatever it is asked and leaves a mark. A command wrongly sent
            // through it would both fail and be noticed.
            permission_asked = true;
            return config::CallRefused{"refused"};
        },
        [this](bridge::CommandRequest& request) {
            return commands::command_dispatcher(request, context);
        }};

    // Sends one command through the whole bridge and returns its reply, checking on the way that
    // exactly one was delivered. ready() runs with its default time limit here, so commands
    // answered from a worker can be tested as well.
    bridge::CommandReply call(std::string name, bridge::Payload args) {
        ReplyProbe probe;
        bridge.dispatch(testing::make_request(std::move(name), std::move(args), probe));
        EXPECT_TRUE(probe.ready()) << "no reply";
        EXPECT_EQ(probe.deliveries(), 1);
        return probe.get();
    }
};

// One call of greet. The text is the greeting when the call resolves and the error when it is
// rejected; both are compared in the same way.
struct GreetCase {
    const char* label;
    bridge::Payload args;
    bool resolves;
    std::string text;
};

std::string greet_error(const std::string& cause) {
    return "invalid args `name` for command `greet`: " + cause;
}

// Walks through the ways an argument can be right, missing or of the wrong type. The error texts
// are part of what the page sees, so they are compared to the letter.
TEST_F(DispatchFixture, GreetDecodesItsNameArgument) {
    // Also expected when the arguments are no object at all: a string, a number or null has no key
    // to find.
    const std::string missing = greet_error("command greet missing required key name");
    const std::string bytes = greet_error(
        "command greet expected a value for key name but the IPC call used a bytes payload");
    // The case labelled "array as arguments" sends raw bytes, not a JSON array, and so gets the
    // bytes error. The two float cases are parsed from text to fix how numbers are printed: 5.0
    // keeps its fraction and is not taken for an integer, and 1e2 is reported as 100.0.
    const GreetCase cases[] = {
        {"Ann", Json{{"name", "Ann"}}, true, "Hello, Ann" + greeting_tail},
        {"empty name", Json{{"name", ""}}, true, "Hello, " + greeting_tail},
        {"further member ignored", Json{{"name", "Ann"}, {"extra", 1}}, true, "Hello, Ann" + greeting_tail},
        {"unicode and quotes kept", Json{{"name", "Zoë \"Z\""}}, true, "Hello, Zoë \"Z\"" + greeting_tail},
        {"no arguments", Json::object(), false, missing},
        {"key differs in case", Json{{"Name", "Ann"}}, false, missing},
        {"string as arguments", Json("Ann"), false, missing},
        {"number as arguments", Json(5), false, missing},
        {"null as arguments", Json(nullptr), false, missing},
        {"array as arguments", Bytes{1, 2, 3}, false, bytes},
        {"empty byte buffer", Bytes{}, false, bytes},
        {"integer", Json{{"name", 5}}, false, greet_error("invalid type: integer `5`, expected a borrowed string")},
        {"negative integer", Json{{"name", -7}}, false, greet_error("invalid type: integer `-7`, expected a borrowed string")},
        {"float", Json{{"name", 1.5}}, false, greet_error("invalid type: floating point `1.5`, expected a borrowed string")},
        {"whole float", Json::parse(R"({"name":5.0})"), false, greet_error("invalid type: floating point `5.0`, expected a borrowed string")},
        {"exponent", Json::parse(R"({"name":1e2})"), false, greet_error("invalid type: floating point `100.0`, expected a borrowed string")},
        {"null", Json{{"name", nullptr}}, false, greet_error("invalid type: unit value, expected a borrowed string")},
        {"boolean", Json{{"name", true}}, false, greet_error("invalid type: boolean `true`, expected a borrowed string")},
        {"array", Json{{"name", Json::array({1})}}, false, greet_error("invalid type: sequence, expected a borrowed string")},
        {"object", Json{{"name", Json::object()}}, false, greet_error("invalid type: map, expected a borrowed string")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto reply = call("greet", c.args);
        EXPECT_EQ(reply.is_resolve(), c.resolves);
        EXPECT_EQ(reply.value, Json(c.text));
    }
    // The flag is never reset, so one look after the loop covers all cases.
    EXPECT_FALSE(permission_asked) << "own commands bypass the permission check";
}

// A time limit of zero leaves no room for a worker: the reply has to be there when dispatch
// returns.
TEST_F(DispatchFixture, GreetIsAnsweredBeforeDispatchReturns) {
    ReplyProbe probe;
    bridge.dispatch(testing::make_request("greet", Json{{"name", "Ann"}}, probe));
    EXPECT_TRUE(probe.ready(std::chrono::milliseconds(0)));
}

// Case, blanks and a trailing line break all make a different name. The error repeats the name
// unchanged, so what was sent can be read from it.
TEST_F(DispatchFixture, NamesMatchByteForByte) {
    for (const char* name : {"Greet", "greet ", " greet", "", "GREET", "print_receipt",
                             "minimize_window\n"}) {
        SCOPED_TRACE(name);
        auto reply = call(name, Json{{"name", "Ann"}});
        EXPECT_FALSE(reply.is_resolve());
        EXPECT_EQ(reply.value, Json("Command " + std::string(name) + " not found"));
    }
    // The length of 6 keeps the NUL in the string. A comparison that stops at the NUL would see
    // "greet" and wrongly run the command.
    std::string with_nul("greet\0", 6);
    EXPECT_EQ(call(with_nul, Json{{"name", "Ann"}}).value, Json("Command " + with_nul + " not found"));
}

// The fake port returns a preset outcome, and the reply has to follow from it alone. Bytes, which
// greet rejects, make no difference here because the arguments are not read.
TEST_F(DispatchFixture, WindowCommandsIgnoreArgumentsAndMapPostOutcomes) {
    struct Case {
        ports::PostOutcome outcome;
        bool resolves;
        Json value;
    } cases[] = {
        {ports::PostOutcome::posted, true, nullptr},
        {ports::PostOutcome::no_such_window, false, "no window labeled 'main' found"},
        {ports::PostOutcome::loop_ended, false, "runtime error: failed to send message to the webview"},
    };
    for (const auto& c : cases) {
        windows.outcome = c.outcome;
        for (const char* name : {"minimize_window", "close_window"}) {
            SCOPED_TRACE(name);
            auto reply = call(name, Json{{"ignored", true}});
            EXPECT_EQ(reply.is_resolve(), c.resolves);
            EXPECT_EQ(reply.value, c.value);
            auto with_bytes = call(name, Bytes{9});
            EXPECT_EQ(with_bytes.value, c.value);
        }
    }
    // Three outcomes times two calls, one with JSON and one with bytes, make 6 for each command.
    // Calls whose outcome is a failure count too, since the port was still asked.
    EXPECT_EQ(windows.minimized.load(), 6);
    EXPECT_EQ(windows.closed.load(), 6);
}

// The steps build on one another through the fake store, so their order matters.
TEST_F(DispatchFixture, PasswordCommandsRememberRecallForget) {
    // Null means that nothing is stored. It has to stay distinct from the empty text expected
    // further down, which is a stored password.
    EXPECT_EQ(call("recall_password", Json::object()).value, Json(nullptr));
    auto stored = call("remember_password", Json{{"password", "s3cret \"x\""}});
    EXPECT_TRUE(stored.is_resolve());
    EXPECT_EQ(stored.value, Json(nullptr));
    EXPECT_EQ(call("recall_password", Json::object()).value, Json("s3cret \"x\""));
    call("remember_password", Json{{"password", ""}});
    EXPECT_EQ(call("recall_password", Json::object()).value, Json("")) << "an empty password is kept";
    // The second remember replaced the first entry and did not add another.
    EXPECT_EQ(secrets.secrets.size(), 1u);
    EXPECT_TRUE(secrets.secrets.contains("com.brevantel.app")) << "kept under the program's identifier";
    EXPECT_TRUE(call("forget_password", Json::object()).is_resolve());
    EXPECT_TRUE(call("forget_password", Json::object()).is_resolve()) << "forgetting twice is fine";
    EXPECT_EQ(call("recall_password", Json::object()).value, Json(nullptr));
}

// First come the errors in the arguments, then those of the store itself.
TEST_F(DispatchFixture, PasswordCommandErrors) {
    EXPECT_EQ(call("remember_password", Json::object()).value,
              Json("invalid args `password` for command `remember_password`: command "
                   "remember_password missing required key password"));
    // This command expects "a string" where greet says "a borrowed string"; the difference is
    // intended to be kept, as the texts are compared exactly.
    EXPECT_EQ(call("remember_password", Json{{"password", 12}}).value,
              Json("invalid args `password` for command `remember_password`: invalid type: "
                   "integer `12`, expected a string"));
    // From here on the store refuses with this text, and all three commands have to pass it on
    // unchanged. The password is sent to each of them only so that one call fits all.
    secrets.refusal = "Cannot autolaunch D-Bus";
    for (const char* name : {"remember_password", "recall_password", "forget_password"}) {
        SCOPED_TRACE(name);
        auto reply = call(name, Json{{"password", "pw"}});
        EXPECT_FALSE(reply.is_resolve());
        EXPECT_EQ(reply.value, Json("Cannot autolaunch D-Bus"));
    }
}

// Follows a service call through the bridge: the permission check splits the name into service and
// command, the bridge looks up the service, and the service says whether it knows the command.
TEST(ServiceDispatch, PermissionCheckDecidesBeforeTheService) {
    // Answers with the request's full name, which shows that only the command argument is
    // shortened. Returning false leaves the reply to the bridge, which then reports the command as
    // not found.
    struct EchoService final : bridge::Service {
        bool handle(std::string_view command, bridge::CommandRequest& request) override {
            if (command != "echo") return false;
            request.reply.resolve(request.name);
            return true;
        }
    };
    // Set by the general command handler below, which must stay untouched for names with the
    // plugin prefix.
    bool handler_called = false;
    bridge::CommandBridge bridge(
        [](const bridge::CommandRequest& request) -> config::PermissionVerdict {
            // Drops "plugin:", 7 characters, so "plugin:svc|echo" becomes "svc|echo". The bar is
            // at 3, which gives service "svc" and command "echo". Names sent here need at least
            // that prefix, since substr throws when it starts past the end.
            std::string rest = request.name.substr(7);
            auto bar = rest.find('|');
            if (request.name.find("denied") != std::string::npos)
                return config::CallRefused{"Command " + request.name + " not allowed by ACL"};
            // Without a bar the whole rest is the service and the command is empty. That is why
            // "plugin:svc" gives an error with two blanks in a row.
            return config::ServiceCallAdmitted{rest.substr(0, bar),
                                             bar == std::string::npos ? "" : rest.substr(bar + 1), {}};
        },
        [&](bridge::CommandRequest&) { return handler_called = true; });
    bridge.register_service("svc", std::make_unique<EchoService>());
    struct Case {
        const char* name;
        bool resolves;
        Json value;
    } cases[] = {
        {"plugin:svc|echo", true, "plugin:svc|echo"},
        {"plugin:svc|other", false, "Command other not found"},
        {"plugin:svc", false, "Command  not found"},
        {"plugin:nope|echo", false, "plugin nope not found"},
        {"plugin:svc|denied", false, "Command plugin:svc|denied not allowed by ACL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyProbe probe;
        bridge.dispatch(testing::make_request(c.name, Json::object(), probe));
        // A limit of zero also checks that these calls are answered within dispatch. It has to
        // stop the test, as the following lines read the reply.
        ASSERT_TRUE(probe.ready(std::chrono::milliseconds(0)));
        EXPECT_EQ(probe.get().is_resolve(), c.resolves);
        EXPECT_EQ(probe.get().value, c.value);
    }
    EXPECT_FALSE(handler_called) << "service commands never reach the command handler";
}

// Copies of a handle share one state: the first answer wins, the later reject has no effect, and
// the copy knows that it has been answered.
TEST(ReplyHandleTest, AnswersAtMostOnceAcrossCopies) {
    ReplyProbe probe;
    auto handle = probe.handle();
    auto copy = handle;
    handle.resolve("first");
    copy.reject("second");
    EXPECT_EQ(probe.deliveries(), 1);
    EXPECT_EQ(probe.get().value, Json("first"));
    EXPECT_TRUE(copy.answered());
}

// The byte 0xFF cannot occur in UTF-8. It has to come out as U+FFFD, the bytes EF BF BD, inside
// the quotes of a JSON string.
TEST(ReplyBody, InvalidUtf8IsReplacedNotThrown) {
    auto reply = bridge::CommandReply::resolved(std::string("a\xff"));
    EXPECT_EQ(reply.body(), "\"a\xEF\xBF\xBD\"");
    EXPECT_EQ(bridge::CommandReply::resolved(nullptr).body(), "null");
}

// A processor count of 0, which the standard library reports when it cannot tell, still gives one
// worker. A setting counts only if the whole text is a positive number: "3" wins over 8
// processors, while "4x" on 2 processors gives 2, not 4.
TEST(WorkerCount, OneWorkerPerProcessorUnlessOverridden) {
    struct Case {
        const char* variable;
        unsigned processors;
        std::size_t expected;
    } cases[] = {{nullptr, 8, 8}, {nullptr, 0, 1}, {"3", 8, 3},  {"0", 8, 8},
                 {"-2", 8, 8},    {"abc", 4, 4},   {"4x", 2, 2}, {"", 6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable ? c.variable : "(unset)");
        EXPECT_EQ(runtime::worker_count(c.variable, c.processors), c.expected);
    }
}

}  // namespace
}  // namespace brevantel
