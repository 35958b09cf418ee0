// What the window commands need of the window system; implemented by the host.
#pragma once

#include <string_view>

namespace brevantel::ports {

enum class PostOutcome {
    posted,          // the request is queued on the main loop; the window changes later
    no_such_window,  // no window with that label exists (e.g. already being closed)
    loop_ended,      // the main loop has ended, nothing can be posted any more
};

// Called from runtime worker threads, never from the main thread's loop code
// itself; implementations must be thread-safe and must not wait for the
// window to change. A request whose window is gone when the main loop takes it
// is dropped silently.
class WindowPort {
public:
    virtual ~WindowPort() = default;
    // Iconify the window with this label (an already minimised one is left as is).
    virtual PostOutcome post_minimize(std::string_view window_label) = 0;
    // Close the window with this label the way the user's close button does;
    // closing the last window ends the loop and the program exits with 0.
    virtual PostOutcome post_close(std::string_view window_label) = 0;
};

}  // namespace brevantel::ports
