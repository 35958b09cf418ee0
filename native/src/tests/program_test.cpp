// The application builder's wiring: what the pages see of the program's
// identity comes from the configuration and nowhere else.
#include "app/program.h"

#include <gtest/gtest.h>

#include "brevantel/config/shell_config.h"
#include "ports/dialog_port.h"
#include "runtime/async_runtime.h"
#include "test_support.h"

namespace brevantel {
namespace {

namespace fs = std::filesystem;
using bridge::Json;

// Answers yes at once, inside show, so no test has to wait for a dialog.
struct FakeDialogs final : ports::DialogPort {
    void show(ports::DialogRequest, ports::DialogAnswer answer) override { answer(true); }
};

// A configuration that differs from the program's own in version and
// identifier, so that a value written into the code cannot pass.
std::shared_ptr<const config::ShellConfig> other_configuration() {
    // Stays writable only while it is filled in here; callers receive it as a pointer to const.
    auto config = std::make_shared<config::ShellConfig>();
    config::build_generated_context(*config, {.version_text = "2.0.1-test"});
    // Set after the generated context is built, so that the build cannot overwrite it.
    config->configuration.identity.identifier = "com.example.other";
    return config;
}

TEST(ProgramSetUp, VersionNameAndIdentifierComeFromTheConfiguration) {
    // Declared first and so destroyed last, after the program and the runtime that use files below
    // it.
    testing::TempFolder home;
    testing::FakeWindowPort windows;
    FakeDialogs dialogs;
    testing::FakeSecretStore secrets;
    testing::FakeUserFolders folders;
    folders.data = home.path() / "data";
    folders.config = home.path() / "config";
    testing::FakeLinkOpener links;
    runtime::AsyncRuntime runtime{2};
    // The port fakes and the runtime are declared before the program, so they are still alive
    // while it is being destroyed.
    app::Program program({windows, dialogs, secrets, folders, links}, runtime);
    auto config = other_configuration();
    program.set_up(config);

    // Sends one command through the program's own bridge and waits for its reply. A missing reply
    // is recorded as a failure under the test that made the call.
    auto call = [&program](std::string name, Json args) {
        testing::ReplyProbe probe;
        program.bridge().dispatch(testing::make_request(std::move(name), std::move(args), probe));
        EXPECT_TRUE(probe.ready());
        return probe.get();
    };
    EXPECT_EQ(call("plugin:app|version", Json::object()).value, Json("2.0.1-test"));
    EXPECT_EQ(call("plugin:app|version", Json::object()).value,
              Json(config->package_info.version.text()));
    EXPECT_EQ(call("plugin:app|name", Json::object()).value, Json(config->package_info.name));

    // The identifier names the password's item and both folders.
    ASSERT_TRUE(call("remember_password", Json{{"password", "pw"}}).is_resolve());
    // The fake store is keyed by identifier, so this shows under which name the password was
    // saved.
    EXPECT_TRUE(secrets.secrets.contains("com.example.other"));
    // The load answers with a resource id, which the set call must pass back to reach the same
    // store.
    Json rid = call("plugin:store|load", Json{{"path", "s.json"}}).value;
    ASSERT_TRUE(
        call("plugin:store|set", Json{{"rid", rid}, {"key", "k"}, {"value", 1}}).is_resolve());
    // Stores go below the data folder and databases below the config folder, each inside a folder
    // named by the identifier. Distinct roots make a mix-up of the two visible.
    EXPECT_TRUE(fs::exists(home.path() / "data" / "com.example.other" / "stores" / "s.json"));
    auto loaded = call("plugin:sql|load", Json{{"db", "sqlite:mydatabase.db"}});
    ASSERT_TRUE(loaded.is_resolve()) << loaded.value;
    EXPECT_TRUE(fs::exists(home.path() / "config" / "com.example.other" / "mydatabase.db"));

    EXPECT_EQ(call("plugin:window|set_title", Json{{"value", "x"}}).value,
              Json("Command plugin:window|set_title not allowed by ACL"))
        << "the configuration's permission check is installed";
}

TEST(ProgramSetUp, ServiceCallsBeforeSetUpAreRefused) {
    testing::FakeWindowPort windows;
    FakeDialogs dialogs;
    testing::FakeSecretStore secrets;
    testing::FakeUserFolders folders;
    testing::FakeLinkOpener links;
    runtime::AsyncRuntime runtime{1};
    // set_up is deliberately not called. Even the version command, which resolves in the test
    // above, must then be refused with the same text as a command the permissions forbid.
    app::Program program({windows, dialogs, secrets, folders, links}, runtime);
    testing::ReplyProbe probe;
    program.bridge().dispatch(testing::make_request("plugin:app|version", Json::object(), probe));
    ASSERT_TRUE(probe.ready());
    EXPECT_EQ(probe.get().value, Json("Command plugin:app|version not allowed by ACL"));
}

}  // namespace
}  // namespace brevantel
