// The page process's crashes: reload, until three fall within one minute.
#include "common/page_crash_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace brevantel::common {
namespace {

using namespace std::chrono_literals;
using Action = PageCrashAction;

// Each case gives the crash times and the action expected from every record call, in order. The
// window is half open: a first crash at 0s still counts at 59999ms but not at 60s. In the hours
// case the crash at 110s is exactly 60s after the one at 50s, so two earlier crashes never share a
// window with it.
TEST(PageCrashPolicy, ThreeCrashesWithinAMinuteEndTheProgram) {
    struct Case {
        const char* what;
        std::vector<std::chrono::milliseconds> crashes;  // since start
        std::vector<Action> actions;
    };
    const auto reload = Action::reload_start_page;
    const auto end = Action::end_program;
    const Case cases[] = {
        {"one crash reloads", {5s}, {reload}},
        {"three in quick succession", {1s, 2s, 3s}, {reload, reload, end}},
        {"the third just inside the minute", {0s, 30s, 59999ms}, {reload, reload, end}},
        {"the third exactly a minute after the first", {0s, 30s, 60s}, {reload, reload, reload}},
        {"spread over hours never ends",
         {0s, 50s, 110s, 170s, 230s},
         {reload, reload, reload, reload, reload}},
        {"an old crash falls out of the window",
         {0s, 70s, 80s, 90s},
         {reload, reload, reload, end}},
    };
    for (const auto& c : cases) {
        // A new policy for each case, since record builds on the crashes recorded before it.
        PageCrashPolicy policy;
        const auto start = PageCrashPolicy::Clock::time_point{} + 1h;
        std::vector<Action> got;
        for (auto at : c.crashes) got.push_back(policy.record(start + at));
        EXPECT_EQ(got, c.actions) << c.what;
    }
}

TEST(PageCrashPolicy, LimitAndWindowAreSettings) {
    // With a limit of 2 and a window of 10s, a second crash after 9s already ends the program.
    PageCrashPolicy policy(2, 10s);
    const auto start = PageCrashPolicy::Clock::time_point{} + 1h;
    EXPECT_EQ(policy.record(start), Action::reload_start_page);
    EXPECT_EQ(policy.record(start + 9s), Action::end_program);
}

}  // namespace
}  // namespace brevantel::common
