/*
 * Puts tasks onto an Asio thread pool, either directly or through a strand that keeps them in
 * order, and gives blocking work a thread of its own. All three paths end in run_guarded, so an
 * exception from a task is printed and goes no further.
 */
#include "runtime/async_runtime.h"

#include <asio/post.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <thread>

namespace brevantel::runtime {
namespace {

void run_guarded(const std::function<void()>& task) noexcept {
    try {
        task();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "command task failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "command task failed with an unknown error\n");
    }
}

}  // namespace

std::size_t worker_count(const char* override_text, unsigned logical_processors) {
    if (override_text != nullptr) {
        std::string_view text(override_text);
        std::size_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be a number: "8" gives 8, while "8x" stops before the end, "0" fails
        // the last test and an overflowing number sets ec, so these fall back to the processor
        // count.
        if (ec == std::errc{} && end == text.data() + text.size() && value > 0) return value;
    }
    return logical_processors == 0 ? 1 : logical_processors;
}

std::size_t worker_count_from_environment() {
    return worker_count(std::getenv(worker_count_variable), std::thread::hardware_concurrency());
}

AsyncRuntime::AsyncRuntime(std::size_t workers) : workers_(workers), pool_(workers) {}

// Waits for the queued tasks, so whatever they refer to must outlive this call.
AsyncRuntime::~AsyncRuntime() { pool_.join(); }

void AsyncRuntime::spawn(std::function<void()> task) {
    asio::post(pool_, [task = std::move(task)] { run_guarded(task); });
}

SerialQueue::SerialQueue(AsyncRuntime& runtime) : strand_(asio::make_strand(runtime.pool_.get_executor())) {}

void SerialQueue::spawn(std::function<void()> task) {
    asio::post(strand_, [task = std::move(task)] { run_guarded(task); });
}

void spawn_blocking(std::function<void()> work) {
    std::thread([work = std::move(work)] { run_guarded(work); }).detach();
}

}  // namespace brevantel::runtime
