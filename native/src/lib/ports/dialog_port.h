// Native message boxes for the dialog service; implemented by the host.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace brevantel::ports {

enum class DialogKind { info, warning, error };

// Which buttons the box shows: OK alone (message), OK + Cancel (confirm),
// Yes + No (ask). Custom labels replace the default texts.
enum class DialogButtons { ok, ok_cancel, yes_no };

struct DialogRequest {
    std::string message;
    std::optional<std::string> title;  // absent: the program's title
    DialogKind kind = DialogKind::info;
    DialogButtons buttons = DialogButtons::ok;
    std::optional<std::string> ok_label;
    std::optional<std::string> cancel_label;
};

// Called with true for OK/Yes, false for Cancel/No or a box closed otherwise.
using DialogAnswer = std::function<void(bool accepted)>;

class DialogPort {
public:
    virtual ~DialogPort() = default;
    // May be called from any thread; shows the box on the main loop (modal to
    // window "main" when it exists) and calls `answer` exactly once, from any
    // thread, when the user closes it. Never blocks the caller.
    virtual void show(DialogRequest request, DialogAnswer answer) = 0;
};

}  // namespace brevantel::ports
