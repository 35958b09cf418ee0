#pragma once

#include <memory>
#include <optional>
#include <string>

#include "brevantel/platform/gtk/host_options.h"
#include "brevantel/platform/gtk/message_dialogs.h"
#include "brevantel/platform/gtk/window_control.h"

namespace brevantel::platform::gtk {

// The program's one window with its web view on GTK3 + WebKitGTK.
class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Usable from any thread, before and during run().
    WindowControl& window_control();
    MessageDialogs& dialogs();

    // Makes the window and its web view, loads the first page and runs the
    // event loop on the calling thread until the window is closed (or SIGTERM
    // or SIGINT close it). Returns the reason when the window or the web view
    // cannot be made; nothing is shown then.
    std::optional<std::string> run(HostOptions options);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace brevantel::platform::gtk
