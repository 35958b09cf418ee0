#include "brevantel/platform/gtk/host.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <future>
#include <utility>

#include "brevantel/platform/gtk/render_path.h"
#include "gl_renderer_probe.h"
#include "gobject_ptr.h"
#include "local_scheme.h"
#include "main_window.h"
#include "navigation_guard.h"
#include "page_bridge.h"
#include "web_view_factory.h"

namespace brevantel::platform::gtk {

struct Host::State {
    HostOptions options;
    std::unique_ptr<LocalScheme> local_scheme;
    WindowControl window_control;
    MessageDialogs dialogs{window_control};
    std::unique_ptr<PageBridge> bridge;
    GObjectPtr<WebKitWebContext> context;
    GtkWindow* window = nullptr;
    WebKitWebView* view = nullptr;
    // The GL probe loads the driver, which takes a while: it runs while the
    // display, the context and the window are made.
    std::future<std::optional<std::string>> gl_renderer;
    std::optional<bool> render_on_gpu;

    std::optional<std::string> prepare();
    bool decide_render_path();
    void open_window(bool controlled_by_automation);
    void run_loop();

    static void on_window_destroyed(GtkWidget* window, gpointer self);
    static void on_page_process_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                      gpointer self);
    static gboolean on_stop_signal(gpointer self);
    static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session,
                                      gpointer self);
    static WebKitWebView* on_automation_wants_view(WebKitAutomationSession* session, gpointer self);
};

Host::Host() : state_(std::make_unique<State>()) {}

Host::~Host() = default;

WindowControl& Host::window_control() { return state_->window_control; }
MessageDialogs& Host::dialogs() { return state_->dialogs; }

std::optional<std::string> Host::run(HostOptions options) {
    state_->options = std::move(options);
    state_->local_scheme = std::make_unique<LocalScheme>(make_local_responder(state_->options.answer_local_request));
    if (auto failure = state_->prepare()) {
        return failure;
    }
    if (webdriver_build()) {
        // The driver's session asks for the view; until then there is no window.
        webkit_web_context_set_automation_allowed(state_->context.get(), TRUE);
        g_signal_connect(state_->context.get(), "automation-started", G_CALLBACK(&State::on_automation_started),
                         state_.get());
    } else {
        state_->open_window(false);
    }
    state_->run_loop();
    return std::nullopt;
}

std::optional<std::string> Host::State::prepare() {
    if (options.web_view.rendering == config::RenderingChoice::automatic) {
        gl_renderer = std::async(std::launch::async, &probe_gl_renderer);
    }
    if (!gtk_init_check(nullptr, nullptr)) {
        return "cannot open the display";
    }
    // The pages' local storage lives here, so it must exist before the view.
    gchar* folder = g_build_filename(g_get_user_data_dir(), options.identifier.c_str(), nullptr);
    std::string data_folder = folder;
    g_free(folder);
    if (g_mkdir_with_parents(data_folder.c_str(), 0700) != 0) {
        return "cannot make the data folder " + data_folder + ": " + std::strerror(errno);
    }
    context = make_web_context(data_folder, options.web_view);
    local_scheme->register_on(context.get());
    bridge = std::make_unique<PageBridge>(options.handle_page_call, options.window.label);
    bridge->add_page_scripts(options.service_scripts);
    return std::nullopt;
}

bool Host::State::decide_render_path() {
    if (!render_on_gpu) {
        RenderPath path = choose_render_path(options.web_view.rendering,
                                             gl_renderer.valid() ? gl_renderer.get() : std::nullopt);
        std::fprintf(stderr, "brevantel: rendering on the %s: %s\n", path.gpu ? "GPU" : "CPU", path.reason.c_str());
        render_on_gpu = path.gpu;
    }
    return *render_on_gpu;
}

void Host::State::open_window(bool controlled_by_automation) {
    window = make_main_window(options.window);
    view = make_web_view(context.get(), bridge->content_manager(), controlled_by_automation, decide_render_path(),
                         options.web_view);
    guard_navigation(view);
    local_scheme->follow_loads_of(view);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(&State::on_page_process_ended), this);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    bridge->attach_view(view);
    g_signal_connect(window, "destroy", G_CALLBACK(&State::on_window_destroyed), this);
    window_control.attach_window(window);
    window_control.set_close_gate([bridge = bridge.get()] { return bridge->unanswered_calls() == 0; });
    show_main_window(window, options.window);
    gtk_widget_grab_focus(GTK_WIDGET(view));
    webkit_web_view_load_uri(view, options.start_address.c_str());
}

void Host::State::run_loop() {
    guint term_source = g_unix_signal_add(SIGTERM, &State::on_stop_signal, this);
    guint interrupt_source = g_unix_signal_add(SIGINT, &State::on_stop_signal, this);
    window_control.loop_started();
    gtk_main();
    window_control.loop_ended();
    // Calls the page made before the window went are still carried out (a
    // store write among them); their replies have no page to go to.
    bridge->finish_calls();
    g_source_remove(term_source);
    g_source_remove(interrupt_source);
}

void Host::State::on_window_destroyed(GtkWidget*, gpointer self) {
    auto* state = static_cast<State*>(self);
    state->bridge->detach_view();
    state->window_control.detach_window();
    state->window = nullptr;
    state->view = nullptr;
    // The program has one window: without it, it ends.
    if (gtk_main_level() > 0) {
        gtk_main_quit();
    }
}

// A blank full-screen window is a dead end for the operator: the start page
// comes back, unless the crashes repeat and the program gives up.
void Host::State::on_page_process_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                        gpointer self) {
    auto* state = static_cast<State*>(self);
    std::fprintf(stderr, "brevantel: the page's web process ended (reason %d)\n", static_cast<int>(reason));
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
        return;
    }
    std::optional<std::string> give_up =
        state->options.on_page_crash ? state->options.on_page_crash() : std::nullopt;
    if (!give_up) {
        std::fprintf(stderr, "brevantel: loading the start page again\n");
        webkit_web_view_load_uri(view, state->options.start_address.c_str());
        return;
    }
    std::fprintf(stderr, "brevantel: %s\n", give_up->c_str());
    DialogOptions box;
    box.title = state->options.window.title;
    box.kind = DialogKind::error;
    state->dialogs.message(*give_up, box, [state](bool) { state->window_control.post(WindowRequest::close); });
}

// SIGTERM and SIGINT close the window the way its close button does.
gboolean Host::State::on_stop_signal(gpointer self) {
    auto* state = static_cast<State*>(self);
    // GTK ignores a close request for a window under an open modal box, so
    // the window goes directly; the box goes with it.
    if (state->window != nullptr && gtk_grab_get_current() != nullptr) {
        gtk_widget_destroy(GTK_WIDGET(state->window));
        return G_SOURCE_CONTINUE;
    }
    if (state->window_control.post(WindowRequest::close) != PostOutcome::posted && gtk_main_level() > 0) {
        gtk_main_quit();
    }
    return G_SOURCE_CONTINUE;
}

void Host::State::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "brevantel");
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(&State::on_automation_wants_view), self);
}

WebKitWebView* Host::State::on_automation_wants_view(WebKitAutomationSession*, gpointer self) {
    auto* state = static_cast<State*>(self);
    if (state->view != nullptr) {
        return nullptr;  // one window only
    }
    state->open_window(true);
    // Ending the driver's session closes the view; the program ends with it.
    g_signal_connect_swapped(state->view, "close", G_CALLBACK(gtk_window_close), state->window);
    return state->view;
}

}  // namespace brevantel::platform::gtk
