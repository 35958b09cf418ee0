// The window runtime of the program: the configuration's window "main" on the
// GTK host, the asset store behind the local origin, page calls to the bridge.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "brevantel/assets/asset_store.h"
#include "brevantel/config/local_origin.h"
#include "brevantel/config/shell_config.h"
#include "brevantel/platform/gtk/bridge_dispatch.h"
#include "brevantel/platform/gtk/host.h"
#include "bridge/command_bridge.h"
#include "common/page_crash_policy.h"
#include "ports/application_runner.h"
#include "ports/dialog_port.h"
#include "ports/window_port.h"

namespace brevantel::ports {
namespace {

using platform::gtk::Host;
using platform::gtk::HostOptions;

// Picks the first window in configuration order that is marked for creation, or null when there is
// none. The pointer leads into config, so it is valid only as long as config is.
const config::WindowSettings* window_to_open(const config::ShellConfig& config) {
    for (const auto& window : config.configuration.app.windows) {
        if (window.create) {
            return &window;
        }
    }
    return nullptr;
}

// The icon comes from outside the window record, so it is added after the record's fields are
// converted. The pixels are copied, and the result does not depend on the icon afterwards.
platform::gtk::WindowOptions window_options(const config::WindowSettings& window,
                                            const config::WindowIcon& icon) {
    platform::gtk::WindowOptions options = platform::gtk::window_options_from(window);
    options.icon_rgba.assign(icon.rgba.begin(), icon.rgba.end());
    options.icon_width = static_cast<int>(icon.width);
    options.icon_height = static_cast<int>(icon.height);
    return options;
}

// The responder keeps a reference to the store, so the store must outlive the host's loop. It is
// called on worker threads, several at once, and changes nothing of its own between calls.
platform::gtk::LocalResponder answer_from(const assets::AssetStore& store) {
    return [&store](std::string_view path, std::string_view origin) -> platform::gtk::LocalAnswer {
        auto asset = assets::serve_asset_request(store, path, origin);
        return {asset.status, std::move(asset.content_type), std::move(asset.headers), std::move(asset.body)};
    };
}

platform::gtk::DialogKind dialog_kind(DialogKind kind) {
    switch (kind) {
        case DialogKind::warning:
            return platform::gtk::DialogKind::warning;
        case DialogKind::error:
            return platform::gtk::DialogKind::error;
        case DialogKind::info:
            break;
    }
    // Info arrives here through its break, as would a value outside the enumeration.
    return platform::gtk::DialogKind::info;
}

// The host's no_window becomes no_such_window, the same answer a wrong label gets, so callers
// cannot tell the two apart.
PostOutcome outcome_of(platform::gtk::PostOutcome outcome) {
    switch (outcome) {
        case platform::gtk::PostOutcome::posted:
            return PostOutcome::posted;
        case platform::gtk::PostOutcome::loop_ended:
            return PostOutcome::loop_ended;
        case platform::gtk::PostOutcome::no_window:
            break;
    }
    return PostOutcome::no_such_window;
}

// One object is the runner and both ports, so window requests and dialogs reach the same host that
// run() drives. The port bases are private: other code gets at them through window_port() and
// dialog_port().
class GtkApplicationRunner final : public ApplicationRunner, WindowPort, DialogPort {
public:
    WindowPort& window_port() override { return *this; }
    DialogPort& dialog_port() override { return *this; }

    // Blocks until the window is closed. A returned text is the reason why no window could be
    // opened; an empty result means the loop ran and ended.
    std::optional<std::string> run(const config::ShellConfig& config, bridge::CommandBridge& bridge) override {
        const config::WindowSettings* window = window_to_open(config);
        if (window == nullptr) {
            return "the configuration names no window to open";
        }
        // Label and title are copied before the host starts, because post() compares against the
        // label and show() falls back to the title while the loop runs.
        window_label_ = window->label;
        title_ = window->title;

        HostOptions options;
        options.window = window_options(*window, config.default_window_icon);
        options.web_view = platform::gtk::web_view_options_from(*window);
        options.identifier = config.configuration.identity.identifier;
        options.start_address = config::start_page_address(*window);
        for (const auto& script : config.page_scripts) {
            options.service_scripts.emplace_back(script.source);
        }
        // A configuration without a store of its own is served from the assets embedded in the
        // program.
        options.answer_local_request =
            answer_from(config.asset_store != nullptr ? *config.asset_store : assets::embedded_asset_store());
        options.handle_page_call = platform::gtk::dispatch_to(bridge);
        options.on_page_crash = [this] { return page_crashed(); };
        auto failure = host_.run(std::move(options));
        // Set by page_crashed() during the loop. The process then ends here and run() does not
        // return, so the caller sees the crash exit code instead of a normal end.
        if (gave_up_) {
            std::fprintf(stderr, "brevantel: ending with exit code %d\n", common::page_crash_exit_code);
            // _exit skips the usual flushing of stdio buffers, along with destructors and exit
            // handlers, so all open output streams are flushed first.
            std::fflush(nullptr);
            _exit(common::page_crash_exit_code);
        }
        return failure;
    }

    PostOutcome post_minimize(std::string_view label) override {
        return post(label, platform::gtk::WindowRequest::minimize);
    }
    PostOutcome post_close(std::string_view label) override {
        return post(label, platform::gtk::WindowRequest::close);
    }

    // A request without a title gets the window's title. Missing button labels become empty texts,
    // which the dialogs read as their usual labels.
    void show(DialogRequest request, DialogAnswer answer) override {
        platform::gtk::DialogOptions options;
        options.title = request.title.value_or(title_);
        options.kind = dialog_kind(request.kind);
        options.ok_label = request.ok_label.value_or("");
        options.cancel_label = request.cancel_label.value_or("");
        auto& dialogs = host_.dialogs();
        switch (request.buttons) {
            case DialogButtons::ok_cancel:
                dialogs.confirm(std::move(request.message), std::move(options), std::move(answer));
                break;
            case DialogButtons::yes_no:
                dialogs.ask(std::move(request.message), std::move(options), std::move(answer));
                break;
            case DialogButtons::ok:
                dialogs.message(std::move(request.message), std::move(options), std::move(answer));
                break;
        }
    }

private:
    // Called by the host when the web process ends unasked. Nothing makes the host load the start
    // page again; a text makes it show an error box and close the window, after which run() sees
    // gave_up_ and ends the process.
    std::optional<std::string> page_crashed() {
        if (crashes_.record(common::PageCrashPolicy::Clock::now()) == common::PageCrashAction::reload_start_page) {
            return std::nullopt;
        }
        gave_up_ = true;
        return "The page stopped working " + std::to_string(crashes_.crash_limit()) +
               " times within a minute. The terminal closes now; please start it again.";
    }

    // Only the one open window can be addressed: with the label "main", a request for "other" is
    // answered no_such_window and never reaches the host.
    PostOutcome post(std::string_view label, platform::gtk::WindowRequest request) {
        // The label is set before the loop starts and never changes after.
        if (label != window_label_) {
            return PostOutcome::no_such_window;
        }
        return outcome_of(host_.window_control().post(request));
    }

    Host host_;
    common::PageCrashPolicy crashes_;
    bool gave_up_ = false;
    // Until run() stores the configured label, requests for "main" pass the label check and the
    // host answers that it has no window.
    std::string window_label_ = "main";
    std::string title_;
};

}  // namespace

std::unique_ptr<ApplicationRunner> make_application_runner() {
    return std::make_unique<GtkApplicationRunner>();
}

}  // namespace brevantel::ports
