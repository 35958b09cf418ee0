// The freedesktop.org folders and link opener. (The Secret Service store has
// its own suite, which needs a keyring: scripts/test.d/15-secret-store.sh.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "brevantel/platform/freedesktop/desktop.h"
#include "test_support.h"

namespace brevantel {
namespace {

namespace fs = std::filesystem;

// Sets variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    // The old value is saved only on the first call for a name, so setting it twice still restores
    // what was there before the test. A null value removes the variable.
    void set(const char* name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An entry without a value stands for a variable that was unset, so it is removed again rather
    // than left as an empty string.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(XdgUserFolders, FollowTheBaseDirectoryVariables) {
    // A null input means the variable is unset, and an empty expected text means an empty path. In
    // the second row "relative" does not start with a slash, so data_home falls back to "/home/op"
    // plus ".local/share".
    struct Case {
        const char* home;
        const char* data_home;
        const char* config_home;
        const char* data;
        const char* config;
    } cases[] = {
        {"/home/op", "/data", "/cfg", "/data", "/cfg"},
        {"/home/op", "relative", "relative", "/home/op/.local/share", "/home/op/.config"},
        {"/home/op", nullptr, nullptr, "/home/op/.local/share", "/home/op/.config"},
        {nullptr, nullptr, nullptr, "", ""},
        {"relative-home", nullptr, nullptr, "", ""},
    };
    // One object can serve all the rows because the variables are read at each call, not when the
    // object is made.
    auto folders = platform::freedesktop::make_xdg_user_folders();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.home ? c.home : "(no HOME)") + " " +
                     (c.data_home ? c.data_home : "-"));
        // Declared inside the loop, so one row's values are put back before the next row sets its
        // own.
        ScopedEnvironment environment;
        environment.set("HOME", c.home);
        environment.set("XDG_DATA_HOME", c.data_home);
        environment.set("XDG_CONFIG_HOME", c.config_home);
        EXPECT_EQ(folders->data_home(), fs::path(c.data));
        EXPECT_EQ(folders->config_home(), fs::path(c.config));
    }
    EXPECT_TRUE(common::program_folder({}, "com.brevantel.app").empty())
        << "no base folder: nothing lands in the working folder";
}

TEST(LinkOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    testing::TempFolder folder;
    // The opener stand-in records its arguments, one per line.
    std::ofstream(folder.path() / "opener")
        << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
        << (folder.path() / "opened").string() << "\"; done\n";
    // The script needs the execute bit to be started. The stream above was a temporary, so the
    // file is already written and closed here; Linux refuses to execute a file that is still open
    // for writing.
    chmod((folder.path() / "opener").c_str(), 0755);
    auto opener = platform::freedesktop::make_link_opener((folder.path() / "opener").string());
    // A shell would act on the "&" and "$(id)" of the first address, and unquoted splitting would
    // turn the last one into two lines, so the recorded lines show either mistake.
    const std::vector<std::string> addresses = {"https://example.org/a?b=1&c=$(id)",
                                                "mailto:desk@example.org", "tel:+44 1234"};
    for (const auto& address : addresses) EXPECT_EQ(opener->open(address), std::nullopt) << address;

    std::vector<std::string> opened;
    // The recorded lines may appear after open() has returned, so the file is read afresh every 10
    // ms, for at most 500 tries or about 5 seconds of sleeping.
    for (int tries = 0; tries < 500 && opened.size() < addresses.size(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opened.clear();
        std::ifstream log(folder.path() / "opened");
        for (std::string line; std::getline(log, line);) opened.push_back(line);
    }
    // The openers may finish in a different order than they were started, so both lists are sorted
    // before they are compared.
    std::sort(opened.begin(), opened.end());
    auto expected = addresses;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);

    auto missing =
        platform::freedesktop::make_link_opener((folder.path() / "no-such-opener").string());
    auto error = missing->open("https://example.org");
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
}

}  // namespace
}  // namespace brevantel
