#include "common/page_crash_policy.h"

namespace brevantel::common {

PageCrashAction PageCrashPolicy::record(Clock::time_point when) {
    recent_.push_back(when);
    // A crash exactly one window before this one no longer counts.
    while (!recent_.empty() && when - recent_.front() >= window_) {
        recent_.pop_front();
    }
    return recent_.size() >= crash_limit_ ? PageCrashAction::end_program
                                          : PageCrashAction::reload_start_page;
}

}  // namespace brevantel::common
