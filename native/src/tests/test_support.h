// Fakes and probes shared by the core's tests.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "bridge/command_bridge.h"
#include "bridge/command_request.h"
#include "common/program_identity.h"
#include "ports/link_opener.h"
#include "ports/secret_store.h"
#include "ports/user_folders.h"
#include "ports/window_port.h"

namespace brevantel::testing {

// Collects the one reply of a request and counts every delivery.
class ReplyProbe {
public:
    // A promise gives out its future once, so it is taken here. Sharing it lets ready() and get()
    // be called repeatedly and from const methods.
    ReplyProbe() : state_(std::make_shared<State>()) {
        state_->future = state_->promise.get_future().share();
    }
    // The handle shares ownership of the state, so a reply that arrives after the probe is gone
    // still has a place to go.
    bridge::ReplyHandle handle() const {
        auto state = state_;
        return bridge::ReplyHandle([state](bridge::CommandReply reply) {
            // fetch_add returns the count before the increment: the first delivery sees 0 and sets
            // the promise. Setting it a second time would throw, so later deliveries are merely
            // counted.
            if (state->deliveries.fetch_add(1) == 0) state->promise.set_value(std::move(reply));
        });
    }
    // Returns as soon as the reply is there; the ten seconds are a limit for slow machines, not a
    // delay.
    bool ready(std::chrono::milliseconds within = std::chrono::seconds(10)) const {
        return state_->future.wait_for(within) == std::future_status::ready;
    }
    // Blocks until the reply has come. The reference points into the shared state, so it must not
    // outlive the probe.
    const bridge::CommandReply& get() const { return state_->future.get(); }
    int deliveries() const { return state_->deliveries.load(); }

private:
    struct State {
        std::promise<bridge::CommandReply> promise;
        std::shared_future<bridge::CommandReply> future;
        std::atomic<int> deliveries{0};
    };
    // Copies of a probe share this state and therefore see the same reply and count.
    std::shared_ptr<State> state_;
};

// Builds a call as the main window's own page would send it. The reply handle comes from the
// probe, which the caller keeps in order to wait on it.
inline bridge::CommandRequest make_request(std::string name, bridge::Payload args,
                                           const ReplyProbe& probe) {
    bridge::CommandRequest request;
    request.name = std::move(name);
    request.args = std::move(args);
    request.page_url = "app://localhost/index.html";
    request.window_label = "main";
    request.webview_label = "main";
    request.reply = probe.handle();
    return request;
}

// A permission check that admits every service call, split at the bar.
inline config::PermissionVerdict admit_every_service_call(const bridge::CommandRequest& request) {
    // Seven is the length of "plugin:". In "plugin:dialog|ask" the bar is at 13, so the service is
    // the 13 - 7 = 6 characters "dialog" and the command is "ask". Without a bar the whole rest is
    // the service and the command is empty. The name must be at least seven characters long, or
    // substr throws.
    auto bar = request.name.find('|');
    std::string service = request.name.substr(7, bar == std::string::npos ? std::string::npos : bar - 7);
    std::string command = bar == std::string::npos ? "" : request.name.substr(bar + 1);
    return config::ServiceCallAdmitted{std::move(service), std::move(command), {}};
}

class FakeWindowPort final : public ports::WindowPort {
public:
    // Returned by both calls whatever the label; a test can set another outcome, and calls for
    // "main" are still counted.
    ports::PostOutcome outcome = ports::PostOutcome::posted;
    std::atomic<int> minimized{0};
    std::atomic<int> closed{0};
    ports::PostOutcome post_minimize(std::string_view label) override {
        if (label == "main") ++minimized;
        return outcome;
    }
    ports::PostOutcome post_close(std::string_view label) override {
        if (label == "main") ++closed;
        return outcome;
    }
};

// The identity the configuration gives the program.
inline const common::ProgramIdentity& program_identity() {
    // Built on first use and kept until the program ends, so services may hold the reference.
    static const common::ProgramIdentity identity{"com.brevantel.app", "brevantel", "1.3.6"};
    return identity;
}

// Keeps secrets by target in memory.
class FakeSecretStore final : public ports::SecretStore {
public:
    std::mutex mutex;
    // The transparent comparison lets find() take a string_view without building a string for the
    // lookup.
    std::map<std::string, std::string, std::less<>> secrets;
    std::string refusal;  // non-empty: every operation fails with it
    ports::SecretResult remember(std::string_view target, const std::string& password) override {
        std::lock_guard lock(mutex);
        if (!refusal.empty()) return {false, {}, refusal};
        secrets[std::string(target)] = password;
        return {};
    }
    ports::SecretResult recall(std::string_view target) override {
        std::lock_guard lock(mutex);
        if (!refusal.empty()) return {false, {}, refusal};
        auto found = secrets.find(target);
        // A secret that was never stored is a success without a value, which callers can tell from
        // a refusal.
        return {true, found == secrets.end() ? std::nullopt : std::optional(found->second), {}};
    }
    ports::SecretResult forget(std::string_view target) override {
        std::lock_guard lock(mutex);
        if (!refusal.empty()) return {false, {}, refusal};
        // Forgetting an unknown target gives the same result as forgetting a known one.
        if (auto found = secrets.find(target); found != secrets.end()) secrets.erase(found);
        return {};
    }
};

class FakeUserFolders final : public ports::UserFolders {
public:
    // Empty until the test sets them, usually to places below a TempFolder.
    std::filesystem::path data, config;
    std::filesystem::path data_home() const override { return data; }
    std::filesystem::path config_home() const override { return config; }
};

// Records the addresses it was asked to open; opens nothing.
class FakeLinkOpener final : public ports::LinkOpener {
public:
    std::mutex mutex;
    std::vector<std::string> opened;
    // While set, open() returns this text and leaves `opened` unchanged; an empty optional means
    // success.
    std::optional<std::string> failure;
    std::optional<std::string> open(const std::string& address) override {
        std::lock_guard lock(mutex);
        if (failure) return failure;
        opened.push_back(address);
        return std::nullopt;
    }
};

// A fresh folder that is removed again at the end of the test.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X's in place with a unique ending and creates the folder, so it
        // needs a writable buffer and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "brevantel-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The overload with an error code does not throw when a file cannot be removed; an
        // exception leaving a destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace brevantel::testing
