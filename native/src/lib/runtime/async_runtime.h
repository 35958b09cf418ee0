// The shell's asynchronous runtime: a fixed pool of worker threads that runs
// command tasks. Built on standalone Asio's thread_pool (Debian libasio-dev):
// a well-kept executor with a shared queue, so we keep no pool code of our own.
#pragma once

#include <asio/strand.hpp>
#include <asio/thread_pool.hpp>
#include <cstddef>
#include <functional>
#include <string_view>

namespace brevantel::runtime {

// Environment variable that overrides the number of workers.
inline constexpr const char* worker_count_variable = "BREVANTEL_WORKER_THREADS";

// One worker per logical processor (one when the system reports none), unless
// the variable holds a positive whole number.
std::size_t worker_count(const char* override_text, unsigned logical_processors);
std::size_t worker_count_from_environment();

class AsyncRuntime {
public:
    explicit AsyncRuntime(std::size_t workers);
    ~AsyncRuntime();
    AsyncRuntime(const AsyncRuntime&) = delete;
    AsyncRuntime& operator=(const AsyncRuntime&) = delete;

    // Queues a task; nobody waits for it or reads its result. A task that
    // throws is caught and reported on standard error so the worker survives.
    void spawn(std::function<void()> task);
    std::size_t workers() const { return workers_; }

private:
    friend class SerialQueue;
    std::size_t workers_;
    asio::thread_pool pool_;
};

// Tasks on the runtime's workers that run one at a time, in the order they
// were queued: for a service whose calls must keep the page's order.
class SerialQueue {
public:
    explicit SerialQueue(AsyncRuntime& runtime);
    void spawn(std::function<void()> task);

private:
    asio::strand<asio::thread_pool::executor_type> strand_;
};

// Runs blocking work (such as waiting for a receipt program) on a thread of
// its own, so that it never holds a runtime worker.
void spawn_blocking(std::function<void()> work);

}  // namespace brevantel::runtime
