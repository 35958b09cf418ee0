#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brevantel/platform/gtk/host_options.h"

namespace brevantel::platform::gtk {

using SharedAnswer = std::shared_ptr<const LocalAnswer>;

// Answers of the local origin shared between requests of the same file, so
// one page load decodes each file once: a request for a file that is being
// decoded waits for that decode, and while a page is loading its answers are
// kept for later requests. Main thread only.
class SharedAnswers {
public:
    using Waiter = std::function<void(const SharedAnswer&)>;

    // The key of a request path: the path without its query and fragment,
    // which the answer does not depend on.
    static std::string key_of(std::string_view request_path);

    // True when the caller must make the answer for `key` and hand it to
    // answer(); otherwise `waiter` was called with a kept answer or will be
    // called with the one being made.
    bool ask(const std::string& key, Waiter waiter);

    // The answer for `key` is made: every waiter gets it.
    void answer(const std::string& key, SharedAnswer answer);

    // A page starts or ends loading; kept answers are let go either way, and
    // answers are kept only in between.
    void page_load_started();
    void page_load_finished();

    std::size_t kept() const { return kept_.size(); }

private:
    std::unordered_map<std::string, std::vector<Waiter>> in_flight_;
    std::unordered_map<std::string, SharedAnswer> kept_;
    bool page_loading_ = false;
};

}  // namespace brevantel::platform::gtk
