// The dialog, shell and app services as pages call them.
#include <gtest/gtest.h>

#include <thread>

#include "bridge/command_bridge.h"
#include "services/app_service.h"
#include "services/dialog_service.h"
#include "services/shell_service.h"
#include "test_support.h"

namespace brevantel {
namespace {

using bridge::Json;

// Answers every box from another thread, as the host does after the user's click.
class FakeDialogPort final : public ports::DialogPort {
public:
    // Copied into the answering thread when a box is shown, so a test sets it before the call; a
    // later change does not reach a box that is already up.
    bool answer = true;
    std::vector<ports::DialogRequest> shown;
    // The request is recorded before the answering thread starts, so a test that has seen the
    // reply can also read `shown`.
    void show(ports::DialogRequest request, ports::DialogAnswer on_answer) override {
        shown.push_back(request);
        // The callback and the answer are captured by value, so the detached thread touches no
        // member of this object after show has returned.
        std::thread([on_answer, value = answer] { on_answer(value); }).detach();
    }
};

// The fakes and the identity are declared before the bridge. Members are destroyed in reverse
// order, so the bridge and the services it owns go first, while the ports they use still exist.
struct ServicesFixture : ::testing::Test {
    FakeDialogPort dialogs;
    testing::FakeLinkOpener links;
    common::ProgramIdentity identity{"com.example.other", "other-name", "9.8.7-test"};
    // The null second argument stands where a bench or program passes the handler for its own
    // commands. The calls in these tests all name a service, so none is needed.
    bridge::CommandBridge bridge{testing::admit_every_service_call,
                                 nullptr};

    void SetUp() override {
        // The registered name must equal the part between "plugin:" and the bar:
        // "plugin:dialog|ask" is split into service "dialog" and command "ask".
        bridge.register_service("dialog", std::make_unique<services::DialogService>(dialogs));
        bridge.register_service("shell", std::make_unique<services::ShellService>(links));
        bridge.register_service("app", std::make_unique<services::AppService>(identity));
    }

    // Sends one call and waits for its reply, which may arrive from another thread as the dialog
    // answers do. The reply is returned as a copy because get() hands out a reference into the
    // probe's state.
    bridge::CommandReply call(const std::string& name, bridge::Payload args) {
        testing::ReplyProbe probe;
        bridge.dispatch(testing::make_request(name, std::move(args), probe));
        EXPECT_TRUE(probe.ready());
        return probe.get();
    }
};

// Each command fixes its own set of buttons: confirm gives ok_cancel, ask gives yes_no and message
// gives ok. Title and kind may be left out of the arguments.
TEST_F(ServicesFixture, DialogBoxesCarryTheirOptionsAndAnswer) {
    dialogs.answer = true;
    EXPECT_EQ(call("plugin:dialog|confirm", Json{{"message", "Print failed"}, {"title", "Brevantel"},
                                                {"kind", "warning"}, {"okLabel", "Retry"}, {"cancelLabel", "Skip"}})
                  .value,
              Json(true));
    // An ASSERT, since the next line indexes the first element and must not run on an empty
    // vector.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // This reference points into the vector and may dangle once another box is appended, so the
    // later checks go through back() instead.
    const auto& box = dialogs.shown[0];
    EXPECT_EQ(box.message, "Print failed");
    EXPECT_EQ(box.title, "Brevantel");
    EXPECT_EQ(box.kind, ports::DialogKind::warning);
    EXPECT_EQ(box.buttons, ports::DialogButtons::ok_cancel);
    EXPECT_EQ(box.ok_label, "Retry");
    EXPECT_EQ(box.cancel_label, "Skip");

    dialogs.answer = false;
    // A null title counts as no title, and the missing kind falls back to info.
    EXPECT_EQ(call("plugin:dialog|ask", Json{{"message", "Sure?"}, {"title", nullptr}}).value, Json(false));
    EXPECT_EQ(dialogs.shown.back().buttons, ports::DialogButtons::yes_no);
    EXPECT_EQ(dialogs.shown.back().title, std::nullopt);
    EXPECT_EQ(dialogs.shown.back().kind, ports::DialogKind::info);

    // The user's answer is still false here, yet the reply is null: message has no choice to
    // report.
    EXPECT_EQ(call("plugin:dialog|message", Json{{"message", "Hi"}, {"kind", "error"}, {"cancelLabel", 5}}).value,
              Json(nullptr))
        << "message has no cancel button, so its label is not read";
    EXPECT_EQ(dialogs.shown.back().buttons, ports::DialogButtons::ok);
    EXPECT_EQ(dialogs.shown.back().kind, ports::DialogKind::error);
}

// The cases cover a missing key, a value of the wrong type, a bytes payload where named values are
// needed, and an unknown command. Error texts are compared whole, so a change of wording in the
// service fails here.
TEST_F(ServicesFixture, DialogArgumentErrorsShowNothing) {
    struct Case {
        const char* name;
        bridge::Payload args;
        Json error;
    } cases[] = {
        {"plugin:dialog|confirm", Json::object(),
         "invalid args `message` for command `confirm`: command confirm missing required key message"},
        {"plugin:dialog|ask", Json{{"message", "x"}, {"title", 1}},
         "invalid args `title` for command `ask`: invalid type: integer `1`, expected a string"},
        {"plugin:dialog|message", bridge::Bytes{1},
         "invalid args `message` for command `message`: command message expected a value for key message but the IPC call used a bytes payload"},
        {"plugin:dialog|open", Json::object(), "Command open not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reply = call(c.name, c.args);
        EXPECT_FALSE(reply.is_resolve());
        EXPECT_EQ(reply.value, c.error);
    }
    // One check after the loop covers all the cases, because the test starts with a fresh port and
    // each call has been answered by now.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ServicesFixture, ShellOpensOnlyWebMailAndPhoneAddresses) {
    struct Case {
        const char* path;
        // Stands for both outcomes: whether the call resolves and whether the address reaches the
        // opener.
        bool opened;
    } cases[] = {
        {"https://example.org/a?b=1&c=$(id)", true}, {"HTTP://example.org", true},
        {"mailto:desk@example.org", true},           {"tel:+441234", true},
        {"file:///etc/passwd", false},               {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},              {"-e https://x", false},
        {"https://", false},                         {"https://x\n--help", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto reply = call("plugin:shell|open", Json{{"path", c.path}});
        EXPECT_EQ(reply.is_resolve(), c.opened);
        if (!c.opened) EXPECT_EQ(reply.value, Json("only http, https, mailto and tel addresses can be opened"));
    }
    // The address alone would be accepted; the extra `with` key is what turns the call down.
    EXPECT_EQ(call("plugin:shell|open", Json{{"path", "https://x.org"}, {"with", "firefox"}}).value,
              Json("opening with a chosen program is not supported"));
    EXPECT_EQ(call("plugin:shell|execute", Json::object()).value, Json("Command execute not found"));
    // Comparing the whole list in order shows that neither the refused addresses nor the `with`
    // call reached the opener, and that "HTTP" kept its capitals.
    EXPECT_EQ(links.opened, (std::vector<std::string>{"https://example.org/a?b=1&c=$(id)", "HTTP://example.org",
                                                      "mailto:desk@example.org", "tel:+441234"}));

    // With a failure set, the fake returns this text and records nothing; the service puts the
    // address in front of it in the reply.
    links.failure = "No such file or directory";
    EXPECT_EQ(call("plugin:shell|open", Json{{"path", "https://x.org"}}).value,
              Json("failed to open https://x.org: No such file or directory"));
}

// The fixture's identity differs from the program's real one, so a name or version fixed in the
// service would not pass.
TEST_F(ServicesFixture, AppAnswersTheIdentitysVersionAndName) {
    EXPECT_EQ(call("plugin:app|version", Json::object()).value, Json("9.8.7-test"));
    // An empty bytes payload is accepted because the command reads no arguments.
    EXPECT_EQ(call("plugin:app|name", bridge::Bytes{}).value, Json("other-name"));
    EXPECT_EQ(call("plugin:app|app_hide", Json::object()).value, Json("Command app_hide not found"));
}

}  // namespace
}  // namespace brevantel
