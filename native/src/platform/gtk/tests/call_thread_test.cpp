// The bridge's call thread and the replies' way back to the main loop, with
// GLib's default main context standing in for GTK's loop (no display).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

#include "main_loop_batch.h"
#include "serial_thread.h"

namespace brevantel::platform::gtk {
namespace {

// Gives 0 to n-1 in rising order, the sequence a correct run has to produce.
std::vector<int> count_to(int n) {
    std::vector<int> numbers(n);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

// The job list and the set of thread ids are plain containers without a lock. That works because
// jobs run one at a time and the test reads both only after finish().
TEST(SerialThread, RunsJobsOneAtATimeInQueueOrderOnAThreadOfItsOwn) {
    std::vector<int> seen;
    std::set<std::thread::id> threads;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    SerialThread<int> calls([&](int& job) {
        // fetch_add returns the count from before the addition, so anything but 0 means another
        // job is still inside.
        if (running.fetch_add(1) != 0) {
            overlapped = true;
        }
        seen.push_back(job);
        threads.insert(std::this_thread::get_id());
        // Giving up the processor while the count is raised gives an overlapping job more chance
        // to show itself.
        std::this_thread::yield();
        running.fetch_sub(1);
    });
    for (int i = 0; i < 500; ++i) {
        calls.queue(std::make_unique<int>(i));
    }
    // Finishing carries out every job already queued.
    calls.finish();
    EXPECT_EQ(seen, count_to(500));
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

// The producer is joined before the loop turns, so all 1000 items are waiting when the first turn
// starts.
TEST(MainLoopBatch, ABurstFromAnotherThreadIsTakenInOrderInOneTurnOfTheLoop) {
    std::vector<int> taken;
    std::set<std::thread::id> takers;
    auto batch = std::make_shared<MainLoopBatch<int>>([&](int& item) {
        taken.push_back(item);
        takers.insert(std::this_thread::get_id());
    });
    std::thread producer([&] {
        for (int i = 0; i < 1000; ++i) {
            batch->hand_over(i);
        }
    });
    producer.join();
    EXPECT_TRUE(taken.empty()) << "nothing is taken before the loop runs";

    // FALSE means do not block: the call returns true only if something was ready and got
    // dispatched.
    EXPECT_TRUE(g_main_context_iteration(nullptr, FALSE));
    EXPECT_EQ(taken, count_to(1000));
    EXPECT_EQ(takers, std::set{std::this_thread::get_id()});
    EXPECT_FALSE(g_main_context_pending(nullptr)) << "one wake-up carried the whole burst";

    // An item after the burst wakes the loop again.
    batch->hand_over(1000);
    EXPECT_TRUE(g_main_context_iteration(nullptr, FALSE));
    EXPECT_EQ(taken.size(), 1001u);
}

// Only the thread that turns the loop touches the list of taken items, so it needs no lock even
// while four producers are busy.
TEST(MainLoopBatch, ItemsFromManyThreadsAtOnceAreEachTakenOnce) {
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<int> taken;
    auto batch = std::make_shared<MainLoopBatch<int>>([&](int& item) { taken.push_back(item); });
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Each thread has its own range of numbers: item 4100 can only be number 100 of
                // thread 2, and dividing by kEach gives the thread back.
                batch->hand_over(t * kEach + i);
            }
        });
    }
    // The loop takes items while they still arrive.
    while (taken.size() < static_cast<std::size_t>(kThreads * kEach)) {
        // TRUE blocks until a source is ready, so a lost wake-up shows as a test that hangs, not
        // as a failed expectation.
        g_main_context_iteration(nullptr, TRUE);
    }
    for (auto& producer : producers) {
        producer.join();
    }
    std::vector<int> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, count_to(kThreads * kEach));
    // Each thread's items keep their order.
    for (int t = 0; t < kThreads; ++t) {
        // Starting below 0 lets the very first item of thread 0, which is 0, pass the greater-than
        // check.
        int last = -1;
        for (int item : taken) {
            if (item / kEach == t) {
                EXPECT_GT(item, last);
                last = item;
            }
        }
    }
}

}  // namespace
}  // namespace brevantel::platform::gtk
