// What the window runtime does when the page's web process ends unasked:
// load the start page again, unless the process keeps crashing, when the
// terminal stops with a message instead of looping through blank pages.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

namespace brevantel::common {

// sysexits' EX_SOFTWARE: apart from 101 (the window could not be made), so a
// supervisor can tell the two apart.
inline constexpr int page_crash_exit_code = 70;

enum class PageCrashAction { reload_start_page, end_program };

class PageCrashPolicy {
public:
    using Clock = std::chrono::steady_clock;

    explicit PageCrashPolicy(std::size_t crash_limit = 3,
                             Clock::duration window = std::chrono::minutes(1))
        : crash_limit_(crash_limit), window_(window) {}

    // One crash at `when` (times never go back): end the program when it is
    // the crash_limit-th within the window, else reload.
    PageCrashAction record(Clock::time_point when);

    std::size_t crash_limit() const { return crash_limit_; }

private:
    std::size_t crash_limit_;
    Clock::duration window_;
    std::deque<Clock::time_point> recent_;
};

}  // namespace brevantel::common
