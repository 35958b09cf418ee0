#pragma once

#include <atomic>
#include <functional>

namespace brevantel::platform::gtk {

enum class WindowRequest { minimize, close };

enum class PostOutcome {
    posted,
    // The window is gone or was never made.
    no_window,
    // The event loop has ended; nothing takes requests any more.
    loop_ended,
};

// Hands window requests from any thread to the main loop, which alone changes
// the window. post() never waits for the window.
class WindowControl {
public:
    PostOutcome post(WindowRequest request);

    // Main thread only: the window, or null while there is none.
    void* window() const { return window_.load(); }

    // Main thread only: a close waits (up to a second) until this answers true.
    void set_close_gate(std::function<bool()> may_close_now) { close_gate_ = std::move(may_close_now); }

    // Main thread only: the host reports the window's and the loop's life.
    void attach_window(void* gtk_window);
    void detach_window();
    void loop_started();
    void loop_ended();

private:
    static int run_request(void* data);
    void queue(WindowRequest request, int attempt);

    std::function<bool()> close_gate_;
    std::atomic<void*> window_{nullptr};
    std::atomic<bool> loop_running_{false};
};

}  // namespace brevantel::platform::gtk
