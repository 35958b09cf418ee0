// The window runtime the entry hands the finished configuration to.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace brevantel::config {
struct ShellConfig;
}
namespace brevantel::bridge {
class CommandBridge;
}

namespace brevantel::ports {

class WindowPort;
class DialogPort;

class ApplicationRunner {
public:
    virtual ~ApplicationRunner() = default;

    // Ports live as long as the runner; usable before run() starts (the
    // services are built with them) and from any thread while it runs.
    virtual WindowPort& window_port() = 0;
    virtual DialogPort& dialog_port() = 0;

    // On the main thread: makes window "main" and its web view from the
    // configuration, injects the bridge and services' page scripts, answers
    // the local origin from the asset store, hands every accepted bridge call
    // to bridge.dispatch() one at a time, in order (large calls off the main
    // thread), and runs the event loop until the last window closes. Returns nullopt when the loop ended because the
    // window closed (the program then exits with 0), or the error text when
    // the window or the web view could not be made; the entry then reports
    // "Failed to setup app: " + text and exits with 101.
    virtual std::optional<std::string> run(const config::ShellConfig& config,
                                           bridge::CommandBridge& bridge) = 0;
};

// Provided by the platform library linked into the program.
std::unique_ptr<ApplicationRunner> make_application_runner();

}  // namespace brevantel::ports
