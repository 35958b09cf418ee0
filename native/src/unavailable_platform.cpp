// Stand-in window runtime for builds without the GTK platform: every start
// fails with a clear text, and the ports report that no window exists.
#include "ports/application_runner.h"
#include "ports/dialog_port.h"
#include "ports/window_port.h"

namespace brevantel::ports {
namespace {

class UnavailableRunner final : public ApplicationRunner, WindowPort, DialogPort {
public:
    WindowPort& window_port() override { return *this; }
    DialogPort& dialog_port() override { return *this; }
    std::optional<std::string> run(const config::ShellConfig&, bridge::CommandBridge&) override {
        return "this build has no window platform";
    }
    PostOutcome post_minimize(std::string_view) override { return PostOutcome::no_such_window; }
    PostOutcome post_close(std::string_view) override { return PostOutcome::no_such_window; }
    void show(DialogRequest, DialogAnswer answer) override { answer(false); }
};

}  // namespace

std::unique_ptr<ApplicationRunner> make_application_runner() {
    return std::make_unique<UnavailableRunner>();
}

}  // namespace brevantel::ports
