/*
 * Lets requests for the same key share one answer. The caller whose ask() returns true must see
 * that answer() follows, since later askers only wait for it. Answers are kept only during a page
 * load.
 */
#include "brevantel/platform/gtk/shared_answers.h"

#include <utility>

namespace brevantel::platform::gtk {

std::string SharedAnswers::key_of(std::string_view request_path) {
    // "/a?x=1" and "/a#top" both become "/a"; without either mark, npos keeps the whole path.
    return std::string(request_path.substr(0, request_path.find_first_of("?#")));
}

bool SharedAnswers::ask(const std::string& key, Waiter waiter) {
    if (auto kept = kept_.find(key); kept != kept_.end()) {
        waiter(kept->second);
        return false;
    }
    auto [entry, first] = in_flight_.try_emplace(key);
    entry->second.push_back(std::move(waiter));
    return first;
}

void SharedAnswers::answer(const std::string& key, SharedAnswer answer) {
    auto entry = in_flight_.find(key);
    std::vector<Waiter> waiters;
    if (entry != in_flight_.end()) {
        // The waiters leave the map before they run, so one that asks again cannot change the list
        // being walked.
        waiters = std::move(entry->second);
        in_flight_.erase(entry);
    }
    if (page_loading_) {
        kept_[key] = answer;
    }
    for (auto& waiter : waiters) {
        waiter(answer);
    }
}

void SharedAnswers::page_load_started() {
    kept_.clear();
    page_loading_ = true;
}

void SharedAnswers::page_load_finished() {
    kept_.clear();
    page_loading_ = false;
}

}  // namespace brevantel::platform::gtk
