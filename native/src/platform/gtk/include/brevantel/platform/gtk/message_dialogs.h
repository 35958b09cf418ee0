#pragma once

#include <functional>
#include <string>

namespace brevantel::platform::gtk {

class WindowControl;

enum class DialogKind { info, warning, error };

struct DialogOptions {
    std::string title;
    DialogKind kind = DialogKind::info;
    // Empty: the box's usual labels (OK/Cancel, Yes/No, OK).
    std::string ok_label;
    std::string cancel_label;
};

// Native message boxes over the program's window. Every call may come from any
// thread; the box opens on the main loop and `answered` runs there when the
// user closes it.
class MessageDialogs {
public:
    explicit MessageDialogs(const WindowControl& window) : window_(window) {}

    // OK/Cancel; true for OK.
    void confirm(std::string message, DialogOptions options, std::function<void(bool)> answered);
    // Yes/No; true for Yes.
    void ask(std::string message, DialogOptions options, std::function<void(bool)> answered);
    // One OK button; `answered` may be empty.
    void message(std::string message, DialogOptions options, std::function<void(bool)> answered);

private:
    const WindowControl& window_;
};

}  // namespace brevantel::platform::gtk
