// What the command bridge gets back for each page call: admitted with the
// service and command, handed to the program's own handler, or refused with
// the exact text the page's promise rejects with.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "brevantel/config/permission_check.h"
#include "brevantel/config/permission_resolution.h"

namespace brevantel::config {
namespace {

// Built on the first call and then shared by the tests that use it, so it must stay const. The
// grants are resolved for the window "main" alone, which is why rows with another window label
// expect a refusal for service commands.
const PermissionCheck& main_check() {
    static const PermissionCheck check = [] {
        ServiceManifests manifests = build_service_manifests();
        // Resolving reads the manifests, so it has to come before they are moved into the check.
        PermissionSet set = resolve_permission_set(manifests, main_window_grants(), "main");
        return PermissionCheck(std::move(manifests), std::move(set));
    }();
    return check;
}

constexpr std::string_view kLoginPage = "app://localhost/index.html";

// One value for each alternative the verdict variant is tested for: ServiceCallAdmitted,
// ProgramCall and CallRefused.
enum class Verdict { admitted, program, refused };

struct CallCase {
    // Becomes part of the GoogleTest name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    std::string name;
    std::string command_name;
    std::string page_url = std::string(kLoginPage);
    std::string window_label = "main";
    std::string webview_label = "main";
    Verdict verdict;
    std::string detail;  // admitted: "service|command"; refused: the rejection text
};

// Prints the three inputs that tell rows apart when one fails; the web view label is left out.
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.command_name << " from " << c.page_url << " in " << c.window_label;
}

class PermissionCheckTable : public testing::TestWithParam<CallCase> {};

TEST_P(PermissionCheckTable, Verdict) {
    const CallCase& c = GetParam();
    // The braces fill the call in the order command, page, window label, web view label. The last
    // two are both strings, so swapping them would still compile.
    const PermissionVerdict verdict =
        main_check().check({c.command_name, c.page_url, c.window_label, c.webview_label});
    switch (c.verdict) {
        case Verdict::admitted: {
            // get_if gives null when the variant holds another alternative, and the assertion ends
            // the test before the pointer is used.
            const auto* admitted = std::get_if<ServiceCallAdmitted>(&verdict);
            ASSERT_NE(admitted, nullptr);
            // Joining the halves checks the split with one string: "plugin:app|version" must come
            // back as service "app" and command "version", without the prefix.
            EXPECT_EQ(admitted->service + "|" + admitted->command, c.detail);
            EXPECT_FALSE(admitted->grants.empty());
            break;
        }
        case Verdict::program:
            // The detail is not compared here, so program rows leave it empty.
            EXPECT_TRUE(std::holds_alternative<ProgramCall>(verdict));
            break;
        case Verdict::refused: {
            const auto* refused = std::get_if<CallRefused>(&verdict);
            ASSERT_NE(refused, nullptr);
            EXPECT_EQ(refused->message, c.detail);
            break;
        }
    }
}

// Builds a row for a call from the login page in the window "main", so that the command name alone
// causes the refusal. The name goes into the expected text unchanged: for "plugin:dialog|confirm "
// the trailing blank must still stand before "not allowed".
CallCase refused(std::string name, std::string command) {
    return {name,
            command,
            std::string(kLoginPage),
            "main",
            "main",
            Verdict::refused,
            "Command " + command + " not allowed by ACL"};
}

// Rows change one thing at a time around calls that are granted. "plugin:fs|exists" is granted,
// yet adding "|extra" gets it refused, so the rest of the name is not cut off and ignored. A name
// without the service prefix is a program call whatever the page or window, even if no such
// command exists.
std::vector<CallCase> call_cases() {
    std::vector<CallCase> cases = {
        {"version_query", "plugin:app|version", std::string(kLoginPage), "main", "main",
         Verdict::admitted, "app|version"},
        {"print_error_box", "plugin:dialog|confirm", "app://localhost/game/game.html", "main",
         "main", Verdict::admitted, "dialog|confirm"},
        {"scope_text_passes_check", "plugin:fs|scope-app-index", std::string(kLoginPage), "main",
         "main", Verdict::admitted, "fs|scope-app-index"},
        {"command_ends_at_next_bar", "plugin:fs|exists|extra", std::string(kLoginPage), "main",
         "main", Verdict::refused, "Command plugin:fs|exists|extra not allowed by ACL"},
        {"web_view_label_does_not_matter", "plugin:sql|load", std::string(kLoginPage), "main",
         "devtools", Verdict::admitted, "sql|load"},
        {"own_command", "print_recipt", std::string(kLoginPage), "main", "main", Verdict::program,
         ""},
        {"unknown_own_command", "no_such_command", std::string(kLoginPage), "main", "main",
         Verdict::program, ""},
        {"own_command_from_remote_page", "close_window", "https://game.example/", "other", "other",
         Verdict::program, ""},
        {"scheme_and_host_case_insensitive", "plugin:app|version", "APP://LocalHost/index.html",
         "main", "main", Verdict::admitted, "app|version"},
        refused("window_setter", "plugin:window|set_title"),
        refused("window_close", "plugin:window|close"),
        refused("shell_execute", "plugin:shell|execute"),
        refused("app_hide", "plugin:app|app_hide"),
        refused("case_differs", "plugin:dialog|Confirm"),
        refused("blank_after", "plugin:dialog|confirm "),
        refused("blank_before_command", "plugin:dialog| confirm"),
        refused("no_bar", "plugin:fs"),
        refused("unknown_service", "plugin:nothing|here"),
        refused("bare_prefix", "plugin:"),
    };
    // Without the exact prefix the name is a program command, which the set
    // never checks; the program's handler then answers "not found".
    cases.push_back({"prefix_case_differs", "Plugin:dialog|confirm", std::string(kLoginPage),
                     "main", "main", Verdict::program, ""});
    cases.push_back({"blank_before_prefix", " plugin:dialog|confirm", std::string(kLoginPage),
                     "main", "main", Verdict::program, ""});
    // The command is one the window "main" holds, so the origin alone decides. The pages differ
    // from the local one by scheme, by host, or by having no host, and a host that merely begins
    // with "localhost" does not count as local.
    for (const std::string url : {"https://game.example/index.html", "http://localhost/index.html",
                                  "app://localhost.evil.test/", "app://evil.test/index.html",
                                  "app://evil@x/", "file:///index.html", "about:blank", ""}) {
        // The row count keeps the names unique: 21 rows stand before this loop, so its eight pages
        // become remote_page_21 to remote_page_28, and the window labels below go on from 29.
        cases.push_back({"remote_page_" + std::to_string(cases.size()), "plugin:app|version", url,
                         "main", "main", Verdict::refused,
                         "Command plugin:app|version not allowed by ACL"});
    }
    // The window label is compared whole and by case with the pattern "main", so a longer, empty
    // or differently cased label fails. The web view label stays "main" and does not make up for
    // it.
    for (const std::string label : {"Main", "main2", "", "other"}) {
        cases.push_back({"window_label_" + std::to_string(cases.size()), "plugin:dialog|confirm",
                         std::string(kLoginPage), label, "main", Verdict::refused,
                         "Command plugin:dialog|confirm not allowed by ACL"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(PageCalls, PermissionCheckTable, testing::ValuesIn(call_cases()),
                         [](const auto& info) { return info.param.name; });

// The verdict hands over every entry that admits the call, not just the first match; five grants
// reach "plugin:fs|exists".
TEST(PermissionCheck, AdmittedCallCarriesTheAdmittingEntries) {
    const auto verdict = main_check().check({"plugin:fs|exists", kLoginPage, "main", "main"});
    ASSERT_TRUE(std::holds_alternative<ServiceCallAdmitted>(verdict));
    EXPECT_EQ(std::get<ServiceCallAdmitted>(verdict).grants.size(), 5u);
}

// An empty manifest under the application key is enough to make program commands subject to the
// set. The set is filled by hand with a single grant for "greet", so "greet" passes and
// "print_recipt", which has no entry, is refused.
TEST(PermissionCheck, AnApplicationManifestWouldSubjectOwnCommandsToTheSet) {
    ServiceManifests manifests = build_service_manifests();
    manifests.emplace(std::string(kAppAclManifestKey), ServiceManifest{});
    PermissionSet set;
    // The fields are context, window patterns, web view patterns and scope id. The default context
    // matches local pages, as the admitted call below shows.
    set.allowed_commands["greet"].push_back(
        {{}, {*LabelPattern::compile("main")}, {}, std::nullopt});
    const PermissionCheck check(std::move(manifests), std::move(set));
    // A granted program command still comes back as ProgramCall, not as a service call.
    EXPECT_TRUE(
        std::holds_alternative<ProgramCall>(check.check({"greet", kLoginPage, "main", "main"})));
    const auto refused = check.check({"print_recipt", kLoginPage, "main", "main"});
    ASSERT_TRUE(std::holds_alternative<CallRefused>(refused));
    EXPECT_EQ(std::get<CallRefused>(refused).message, "Command print_recipt not allowed by ACL");
}

// Compared letter for letter, capitals included: two texts begin with "Command" and one with a
// lower-case "plugin". The refusal repeats the full name with its prefix, while the not-found
// texts carry just the command or the service.
TEST(PermissionCheck, DispatchRejectionTexts) {
    EXPECT_EQ(command_not_found_message("scope-app-index"), "Command scope-app-index not found");
    EXPECT_EQ(plugin_not_found_message("nothing"), "plugin nothing not found");
    EXPECT_EQ(not_allowed_by_acl_message("plugin:window|set_title"),
              "Command plugin:window|set_title not allowed by ACL");
}

// Scheme and host decide alone. Path, query, fragment, port and a missing final slash do not
// change the answer.
TEST(CallOrigin, LocalOnlyForTheLocalSchemeAndHost) {
    EXPECT_EQ(call_origin_of("app://localhost/").kind, CallOrigin::Kind::local);
    EXPECT_EQ(call_origin_of("app://localhost").kind, CallOrigin::Kind::local);
    EXPECT_EQ(call_origin_of("app://localhost/x?y#z").kind, CallOrigin::Kind::local);
    EXPECT_EQ(call_origin_of("app://localhost:8080/").kind, CallOrigin::Kind::local);
    // Text before "@" in the authority is user information, so the host here is what follows it
    // and the page is remote.
    const CallOrigin remote = call_origin_of("app://localhost@evil.test/");
    EXPECT_EQ(remote.kind, CallOrigin::Kind::remote);
    // A remote origin keeps the full address, which the patterns of remote grants need to match
    // against.
    EXPECT_EQ(remote.url, "app://localhost@evil.test/");
    // Without the two slashes the address has no host, so the right scheme is not enough.
    EXPECT_EQ(call_origin_of("app:localhost").kind, CallOrigin::Kind::remote);
    EXPECT_EQ(call_origin_of("https://localhost/").kind, CallOrigin::Kind::remote);
}

}  // namespace
}  // namespace brevantel::config
