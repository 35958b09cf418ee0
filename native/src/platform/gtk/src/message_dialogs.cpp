/*
 * Shows message boxes without blocking the caller. Each public call packs its text, options and
 * callback into a PendingBox on the heap and passes it to the main thread, where the dialog is
 * built; a call made on that thread opens the dialog before it returns. The response handler
 * closes the dialog, reports whether the user accepted, and frees the box.
 */
#include "brevantel/platform/gtk/message_dialogs.h"

#include <gtk/gtk.h>

#include <utility>

#include "brevantel/platform/gtk/window_control.h"
#include "main_thread.h"

namespace brevantel::platform::gtk {
namespace {

enum class Buttons { ok_cancel, yes_no, ok };

// Belongs to open_box first and then to the dialog's response handler, which deletes it.
struct PendingBox {
    std::string message;
    DialogOptions options;
    Buttons buttons;
    std::function<void(bool)> answered;
    // The control is kept instead of the window, so the parent is looked up on the main thread
    // when the box opens. It must outlive a box that is still queued.
    const WindowControl* window;
};

GtkMessageType message_type(DialogKind kind) {
    switch (kind) {
        case DialogKind::warning:
            return GTK_MESSAGE_WARNING;
        case DialogKind::error:
            return GTK_MESSAGE_ERROR;
        // Shares the return below, which also catches a value outside the enum.
        case DialogKind::info:
            break;
    }
    return GTK_MESSAGE_INFO;
}

// The result may point into label, so it must be used while the options live. An underscore marks
// the shortcut key, in custom labels as well.
const char* label_or(const std::string& label, const char* fallback) {
    return label.empty() ? fallback : label.c_str();
}

void add_buttons(GtkDialog* dialog, const PendingBox& box) {
    const auto& options = box.options;
    switch (box.buttons) {
        case Buttons::ok_cancel:
            gtk_dialog_add_button(dialog, label_or(options.cancel_label, "_Cancel"), GTK_RESPONSE_CANCEL);
            gtk_dialog_add_button(dialog, label_or(options.ok_label, "_OK"), GTK_RESPONSE_OK);
            break;
        case Buttons::yes_no:
            gtk_dialog_add_button(dialog, label_or(options.cancel_label, "_No"), GTK_RESPONSE_NO);
            gtk_dialog_add_button(dialog, label_or(options.ok_label, "_Yes"), GTK_RESPONSE_YES);
            break;
        case Buttons::ok:
            gtk_dialog_add_button(dialog, label_or(options.ok_label, "_OK"), GTK_RESPONSE_OK);
            break;
    }
}

void on_response(GtkDialog* dialog, int response, gpointer data) {
    auto* box = static_cast<PendingBox*>(data);
    // Closing the box without a button gives another response code, so it counts as a refusal.
    bool accepted = response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES;
    // The dialog goes before the callback runs: GTK ignores a close request for a window under a
    // modal box, and the callback may ask for just that.
    gtk_widget_destroy(GTK_WIDGET(dialog));
    // Calling an empty std::function would throw, so a caller may leave the callback out.
    if (box->answered) {
        box->answered(accepted);
    }
    delete box;
}

gboolean open_box(gpointer data) {
    auto* box = static_cast<PendingBox*>(data);
    auto* parent = static_cast<GtkWindow*>(box->window->window());
    // The message is text, never markup.
    GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT,
                                               message_type(box->options.kind), GTK_BUTTONS_NONE,
                                               "%s", box->message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), box->options.title.c_str());
    // Without a parent there is no window to hold back, and the box stands on its own.
    if (parent != nullptr) {
        gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    }
    add_buttons(GTK_DIALOG(dialog), *box);
    g_signal_connect(dialog, "response", G_CALLBACK(on_response), box);
    gtk_widget_show_all(dialog);
    return G_SOURCE_REMOVE;
}

void show_box(PendingBox* box) {
    // The release function is empty on purpose: the box lives on after open_box returns, and
    // freeing it here would leave the response handler a dangling pointer.
    run_on_main(&open_box, box, [](gpointer) {});
}

}  // namespace

void MessageDialogs::confirm(std::string message, DialogOptions options,
                             std::function<void(bool)> answered) {
    show_box(new PendingBox{std::move(message), std::move(options), Buttons::ok_cancel,
                            std::move(answered), &window_});
}

void MessageDialogs::ask(std::string message, DialogOptions options,
                         std::function<void(bool)> answered) {
    show_box(new PendingBox{std::move(message), std::move(options), Buttons::yes_no,
                            std::move(answered), &window_});
}

// Even with its single button the answer can be false, when the user closes the box instead of
// pressing OK.
void MessageDialogs::message(std::string message, DialogOptions options,
                             std::function<void(bool)> answered) {
    show_box(new PendingBox{std::move(message), std::move(options), Buttons::ok,
                            std::move(answered), &window_});
}

}  // namespace brevantel::platform::gtk
