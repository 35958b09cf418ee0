// Fakes and probes shared by the core's tests.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "bridge/command_bridge.h"
#include "bridge/command_request.h"
#include "commands/secret_store.h"
#include "ports/window_port.h"

namespace brevantel::testing {

// Collects the one reply of a request and counts every delivery.
class ReplyProbe {
public:
    ReplyProbe() : state_(std::make_shared<State>()) {
        state_->future = state_->promise.get_future().share();
    }
    bridge::ReplyHandle handle() const {
        auto state = state_;
        return bridge::ReplyHandle([state](bridge::CommandReply reply) {
            if (state->deliveries.fetch_add(1) == 0) state->promise.set_value(std::move(reply));
        });
    }
    bool ready(std::chrono::milliseconds within = std::chrono::seconds(10)) const {
        return state_->future.wait_for(within) == std::future_status::ready;
    }
    const bridge::CommandReply& get() const { return state_->future.get(); }
    int deliveries() const { return state_->deliveries.load(); }

private:
    struct State {
        std::promise<bridge::CommandReply> promise;
        std::shared_future<bridge::CommandReply> future;
        std::atomic<int> deliveries{0};
    };
    std::shared_ptr<State> state_;
};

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
inline bridge::PermissionVerdict admit_every_service_call(const bridge::CommandRequest& request) {
    auto bar = request.name.find('|');
    std::string service = request.name.substr(7, bar == std::string::npos ? std::string::npos : bar - 7);
    std::string command = bar == std::string::npos ? "" : request.name.substr(bar + 1);
    return {true, std::move(service), std::move(command), {}};
}

class FakeWindowPort final : public ports::WindowPort {
public:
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

class FakeSecretStore final : public commands::SecretStore {
public:
    std::mutex mutex;
    std::optional<std::string> secret;
    std::string refusal;  // non-empty: every operation fails with it
    commands::SecretResult remember(const std::string& password) override {
        std::lock_guard lock(mutex);
        if (!refusal.empty()) return {false, {}, refusal};
        secret = password;
        return {};
    }
    commands::SecretResult recall() override {
        std::lock_guard lock(mutex);
        if (!refusal.empty()) return {false, {}, refusal};
        return {true, secret, {}};
    }
    commands::SecretResult forget() override {
        std::lock_guard lock(mutex);
        if (!refusal.empty()) return {false, {}, refusal};
        secret.reset();
        return {};
    }
};

// A fresh folder that is removed again at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brevantel-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace brevantel::testing
