// Start-up: the configuration thread and the fatal exits (exit code 101).
#include <gtest/gtest.h>
#include <pthread.h>

#include <stdexcept>

#include "app/fatal_error.h"
#include "app/startup.h"

namespace brevantel {
namespace {

using ::testing::ExitedWithCode;

// A plan whose two steps succeed: an empty optional from run_window means the window closed
// normally, a text means it could not be made. Tests change one field of it, so a failure can be
// traced to that field.
app::StartupPlan plan_that_opens_and_closes() {
    app::StartupPlan plan;
    plan.build_config = [] {};
    plan.run_window = [] { return std::optional<std::string>(); };
    return plan;
}

// The build step measures the thread it runs on and writes into locals of this test. They are read
// after run_startup returns, so the configuration thread must have finished by then.
TEST(Startup, ConfigThreadHasItsStackAndName) {
    std::size_t stack = 0;
    // Linux thread names hold at most 15 characters and a closing zero, which makes 16 bytes.
    char name[16] = {};
    bool window_ran = false;
    auto plan = plan_that_opens_and_closes();
    plan.build_config = [&] {
        pthread_attr_t attributes;
        // This reads the attributes of the running thread, not the defaults. They must be
        // destroyed after use because the call may allocate memory for them.
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_destroy(&attributes);
        pthread_getname_np(pthread_self(), name, sizeof name);
    };
    plan.run_window = [&] {
        window_ran = true;
        return std::optional<std::string>();
    };
    app::run_startup(plan);
    EXPECT_EQ(stack, 8u * 1024 * 1024);
    EXPECT_STREQ(name, "config-builder");
    // A longer name would be rejected by the system and the thread would go without it;
    // "config-builder" has 14 characters.
    EXPECT_LE(std::string(app::config_thread_name).size(), 15u);
    EXPECT_TRUE(window_ran) << "closing the window returns normally (exit code 0)";
}

// Each case runs in a child process, whose exit code and standard error the parent checks. The
// "threadsafe" style starts the test binary afresh for the child instead of going on from a bare
// fork, which matters because start-up makes threads. The 8MiB in the expected reports is fixed
// text, not the size a case asks for.
TEST(StartupDeathTest, FatalPathsExitWith101AndReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* label;
        // Breaks one field of an otherwise good plan.
        std::function<void(app::StartupPlan&)> spoil;
        const char* report;  // extended regular expression over standard error
    } cases[] = {
        {"stack below the system minimum",
         [](app::StartupPlan& p) { p.config_stack_bytes = 1; },
         "fatal error in thread 'main' at native/src/lib/app/startup\\.cpp:[0-9]+:\n"
         "unable to create thread with 8MiB stack: Invalid argument \\(os error 22\\)\n"
         "note: for a backtrace"},
        {"stack larger than the address space",
         [](app::StartupPlan& p) { p.config_stack_bytes = std::size_t(1) << 60; },
         "thread 'main'.*\nunable to create thread with 8MiB stack: .+ \\(os error [0-9]+\\)\n"},
        {"configuration build fails",
         [](app::StartupPlan& p) { p.build_config = [] { throw std::runtime_error("bad window list"); }; },
         "fatal error in thread 'config-builder' at .*\nbad window list\nnote: .*\n"
         "error: the generated configuration failed while it was being created\n$"},
        {"configuration build fails where it knows",
         [](app::StartupPlan& p) {
             // LocatedFailure carries its own file and line, so the report must name this test
             // file as the place of the error.
             p.build_config = [] {
                 throw app::LocatedFailure("version text is not a semantic version", __FILE__, __LINE__);
             };
         },
         "fatal error in thread 'config-builder' at native/src/tests/startup_test\\.cpp:[0-9]+:\n"
         "version text is not a semantic version\nnote: .*\n"
         "error: the generated configuration failed while it was being created\n$"},
        {"window cannot be made",
         [](app::StartupPlan& p) { p.run_window = [] { return std::optional<std::string>("cannot open display"); }; },
         "fatal error in thread 'main' at .*\nFailed to setup app: cannot open display\nnote: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh plan for each case keeps one case's damage out of the next.
        auto plan = plan_that_opens_and_closes();
        c.spoil(plan);
        EXPECT_EXIT(app::run_startup(plan), ExitedWithCode(101), c.report);
    }
}

TEST(StartupDeathTest, WindowNeverRunsAfterAFailedBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto plan = plan_that_opens_and_closes();
    // An int is not a std::exception and has no text to show, so the report must fall back to
    // "unknown error".
    plan.build_config = [] { throw 42; };
    // If the window did run after the failure, its text would follow the last report line and the
    // `$` at the end of the pattern would no longer match.
    plan.run_window = []() -> std::optional<std::string> {
        std::fputs("window opened\n", stderr);
        return std::nullopt;
    };
    EXPECT_EXIT(app::run_startup(plan), ExitedWithCode(101),
                "unknown error\n.*\nerror: the generated configuration failed while it was being created\n$");
}

TEST(StartupDeathTest, EscapingExceptionsTakeTheFatalPath) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The handler is process-wide, so it is installed inside the death-test statement and stays in
    // the child. An exception that leaves a thread function calls std::terminate, which brings the
    // handler in; the join is not expected to return. The pattern leaves the thread name open, as
    // this thread is given none.
    EXPECT_EXIT(
        {
            app::install_terminate_handler();
            std::thread([] { throw std::logic_error("escaped"); }).join();
        },
        ExitedWithCode(101), "fatal error in thread '.*' at .*\nuncaught exception: escaped\nnote: ");
}

}  // namespace
}  // namespace brevantel
