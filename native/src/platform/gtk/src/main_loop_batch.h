#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "main_thread.h"

namespace brevantel::platform::gtk {

// Items handed over from any thread and taken on the main loop in batches:
// items that arrive while the loop has not got round to the last ones ride
// along with them, so a burst of replies costs one wake-up of the loop, not
// one each. Items are taken in the order they were handed over.
template <typename Item>
class MainLoopBatch : public std::enable_shared_from_this<MainLoopBatch<Item>> {
public:
    // `take` runs on the main loop for each item.
    explicit MainLoopBatch(std::function<void(Item&)> take) : take_(std::move(take)) {}

    void hand_over(Item item) {
        {
            std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(item));
            if (flush_queued_) {
                return;
            }
            flush_queued_ = true;
        }
        queue_on_main(
            &MainLoopBatch::flush, new std::shared_ptr<MainLoopBatch>(this->shared_from_this()),
            [](gpointer held) { delete static_cast<std::shared_ptr<MainLoopBatch>*>(held); });
    }

private:
    static gboolean flush(gpointer held) {
        auto& self = **static_cast<std::shared_ptr<MainLoopBatch>*>(held);
        std::vector<Item> items;
        {
            std::lock_guard lock(self.mutex_);
            items.swap(self.waiting_);
            self.flush_queued_ = false;
        }
        for (auto& item : items) {
            self.take_(item);
        }
        return G_SOURCE_REMOVE;
    }

    std::function<void(Item&)> take_;
    std::mutex mutex_;
    std::vector<Item> waiting_;
    bool flush_queued_ = false;
};

}  // namespace brevantel::platform::gtk
