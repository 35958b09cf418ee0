#pragma once

#include <glib.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace brevantel::platform::gtk {

// One thread of its own that runs jobs one at a time, in the order they were
// queued.
template <typename Job>
class SerialThread {
public:
    explicit SerialThread(std::function<void(Job&)> run) : run_(std::move(run)) {
        GError* error = nullptr;
        pool_ = g_thread_pool_new(&SerialThread::run_one, this, 1, TRUE, &error);
        if (pool_ == nullptr) {
            std::string why = error != nullptr ? error->message : "unknown error";
            g_clear_error(&error);
            throw std::runtime_error("cannot start a thread: " + why);
        }
    }
    ~SerialThread() { finish(); }
    SerialThread(const SerialThread&) = delete;
    SerialThread& operator=(const SerialThread&) = delete;

    // Only before finish().
    void queue(std::unique_ptr<Job> job) { g_thread_pool_push(pool_, job.release(), nullptr); }

    // Runs the jobs already queued, then ends the thread.
    void finish() {
        if (pool_ != nullptr) {
            g_thread_pool_free(std::exchange(pool_, nullptr), FALSE, TRUE);
        }
    }

private:
    static void run_one(gpointer job, gpointer self) {
        std::unique_ptr<Job> owned(static_cast<Job*>(job));
        static_cast<SerialThread*>(self)->run_(*owned);
    }

    std::function<void(Job&)> run_;
    GThreadPool* pool_ = nullptr;
};

}  // namespace brevantel::platform::gtk
