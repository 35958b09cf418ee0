// The password commands against a real Secret Service. Run by
// scripts/test.d/15-secret-store.sh: the SecretService tests inside a private
// D-Bus session with an unlocked keyring, the NoSecretService tests with no bus.
#include <gtest/gtest.h>

#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "commands/secret_store.h"
#include "runtime/async_runtime.h"
#include "test_support.h"

namespace brevantel {
namespace {

using bridge::Json;

struct PasswordCommands {
    runtime::AsyncRuntime runtime{2};
    testing::FakeWindowPort windows;
    std::unique_ptr<commands::SecretStore> secrets;
    commands::CommandContext context;
    bridge::CommandBridge bridge;

    explicit PasswordCommands(std::string identifier = "com.brevantel.app")
        : secrets(commands::make_secret_service_store(std::move(identifier))),
          context{runtime, windows, *secrets, runtime::spawn_blocking},
          bridge(nullptr, [this](bridge::CommandRequest& request) {
              return commands::command_dispatcher(request, context);
          }) {}

    bridge::CommandReply call(const std::string& name, Json args = Json::object()) {
        testing::ReplyProbe probe;
        bridge.dispatch(testing::make_request(name, std::move(args), probe));
        EXPECT_TRUE(probe.ready(std::chrono::seconds(30)));
        return probe.get();
    }
};

TEST(SecretService, RememberRecallOverwriteForget) {
    PasswordCommands commands;
    ASSERT_TRUE(commands.call("forget_password").is_resolve());
    EXPECT_EQ(commands.call("recall_password").value, Json(nullptr)) << "nothing remembered yet";

    for (const char* password : {"first pass", "ünïcödé \"quoted\" \\ 123", ""}) {
        SCOPED_TRACE(password);
        auto stored = commands.call("remember_password", Json{{"password", password}});
        ASSERT_TRUE(stored.is_resolve()) << stored.value;
        EXPECT_EQ(stored.value, Json(nullptr));
        EXPECT_EQ(commands.call("recall_password").value, Json(password)) << "overwritten, not added";
    }

    PasswordCommands other_program("com.brevantel.other");
    EXPECT_EQ(other_program.call("recall_password").value, Json(nullptr))
        << "the secret is found by the program's identifier only";

    PasswordCommands next_start;
    EXPECT_EQ(next_start.call("recall_password").value, Json("")) << "kept across starts";
    EXPECT_EQ(next_start.call("forget_password").value, Json(nullptr));
    EXPECT_EQ(next_start.call("recall_password").value, Json(nullptr));
    EXPECT_TRUE(next_start.call("forget_password").is_resolve()) << "forgetting nothing is fine";
}

TEST(NoSecretService, EveryCommandRejectsWithTheStoresError) {
    PasswordCommands commands;
    for (const char* name : {"remember_password", "recall_password", "forget_password"}) {
        SCOPED_TRACE(name);
        auto reply = commands.call(name, Json{{"password", "pw"}});
        EXPECT_FALSE(reply.is_resolve());
        ASSERT_TRUE(reply.value.is_string());
        EXPECT_FALSE(reply.value.get<std::string>().empty());
        EXPECT_EQ(reply.value.get<std::string>().find("pw"), std::string::npos)
            << "the password never appears in an error";
    }
}

}  // namespace
}  // namespace brevantel
