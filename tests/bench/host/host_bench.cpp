// Bridge and start-up figures of the program's web view host beside a bare
// WebKitGTK view in the same build. One measurement per process:
//   host_bench host-bridge | bare-bridge
//   host_bench host-startup T0 | bare-startup T0   (T0: CLOCK_REALTIME ns at exec)
// Each prints one line of JSON on standard output.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "brevantel/assets/asset_store.h"
#include "brevantel/platform/gtk/bridge_dispatch.h"
#include "brevantel/platform/gtk/host.h"
#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "ports/secret_store.h"
#include "ports/window_port.h"
#include "runtime/async_runtime.h"

extern const char kBenchPageScript[];

namespace {

using namespace brevantel;
using platform::gtk::Host;
using platform::gtk::HostOptions;
using platform::gtk::LocalAnswer;

long long now_ns() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The bridge figures are taken on an empty page, so that neither arm pays
// for the login page's own scripts.
constexpr std::string_view kBenchPagePath = "/__bench__.html";
constexpr std::string_view kBenchPage = "<!doctype html><html><head><title>bench</title></head><body></body></html>";

LocalAnswer answer_from_store(std::string_view path, std::string_view origin) {
    if (path == kBenchPagePath) {
        return {200, "text/html", {{"Content-Type", "text/html"}}, std::string(kBenchPage)};
    }
    auto asset = assets::serve_asset_request(assets::embedded_asset_store(), path, origin);
    return {asset.status, std::move(asset.content_type), std::move(asset.headers), std::move(asset.body)};
}

// What greet needs of the command context; nothing else runs in the bench.
struct NoWindows final : ports::WindowPort {
    ports::PostOutcome post_minimize(std::string_view) override { return ports::PostOutcome::no_such_window; }
    ports::PostOutcome post_close(std::string_view) override { return ports::PostOutcome::no_such_window; }
};
struct NoSecrets final : ports::SecretStore {
    ports::SecretResult remember(std::string_view, const std::string&) override { return {}; }
    ports::SecretResult recall(std::string_view) override { return {}; }
    ports::SecretResult forget(std::string_view) override { return {}; }
};

int run_host(bool bridge_bench, long long t0) {
    runtime::AsyncRuntime runtime(2);
    NoWindows windows;
    NoSecrets secrets;
    static const common::ProgramIdentity identity{"com.brevantel.bench", "brevantel", "1.3.6"};
    commands::CommandContext context{runtime, windows, secrets, identity, runtime::spawn_blocking};
    bridge::CommandBridge bridge(
        [](const bridge::CommandRequest& request) {
            return config::PermissionVerdict{config::CallRefused{config::not_allowed_by_acl_message(request.name)}};
        },
        [context](bridge::CommandRequest& request) { return commands::command_dispatcher(request, context); });

    static Host host;
    HostOptions options;
    options.window.title = "Brevantel";
    options.window.fullscreen = true;
    options.identifier = "com.brevantel.bench";
    options.start_address = bridge_bench ? "app://localhost/__bench__.html" : "app://localhost/";
    options.answer_local_request = &answer_from_store;
    auto to_bridge = platform::gtk::dispatch_to(bridge);
    options.handle_page_call = [to_bridge, t0](platform::gtk::PageCall call, platform::gtk::PageReplySink sink) {
        if (call.name == "bench_report") {
            std::printf("%s\n", call.args_json.c_str());
        } else if (call.name == "bench_loaded") {
            std::printf("{\"loadMs\":%.2f}\n", (now_ns() - t0) / 1e6);
        } else {
            to_bridge(std::move(call), std::move(sink));
            return;
        }
        std::fflush(stdout);
        sink({true, "null"});
        host.window_control().post(platform::gtk::WindowRequest::close);
    };
    if (bridge_bench) {
        options.service_scripts.push_back(std::string(kBenchPageScript) + R"(
            addEventListener("load", () => runBridgeBench(
                (i) => __BREVANTEL__.core.invoke("greet", { name: "n" + i }),
                (r) => __BREVANTEL__.core.invoke("bench_report", r)));)");
    } else {
        options.service_scripts.push_back(
            R"(addEventListener("load", () => __BREVANTEL__.core.invoke("bench_loaded"));)");
    }
    auto failure = host.run(std::move(options));
    if (failure) {
        std::fprintf(stderr, "host_bench: %s\n", failure->c_str());
        return 1;
    }
    return 0;
}

// The bare view: a message handler with reply that answers a fixed text.
struct Bare {
    long long t0 = 0;
    GtkWidget* window = nullptr;
};

gboolean on_bare_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                         gpointer data) {
    auto* bare = static_cast<Bare*>(data);
    char* text = jsc_value_to_string(message);
    if (std::strncmp(text, "REPORT:", 7) == 0 || std::strcmp(text, "LOADED") == 0) {
        if (text[0] == 'R') {
            std::printf("%s\n", text + 7);
        } else {
            std::printf("{\"loadMs\":%.2f}\n", (now_ns() - bare->t0) / 1e6);
        }
        std::fflush(stdout);
        gtk_widget_destroy(bare->window);
    } else {
        JSCValue* answer =
            jsc_value_new_string(jsc_value_get_context(message), "\"Hello, n! Welcome to the Brevantel counter terminal.\"");
        webkit_script_message_reply_return_value(reply, answer);
        g_object_unref(answer);
    }
    g_free(text);
    return TRUE;
}

void serve_bare(WebKitURISchemeRequest* request, gpointer) {
    auto asset = answer_from_store(webkit_uri_scheme_request_get_path(request), "app://localhost");
    GBytes* body = g_bytes_new(asset.body.data(), asset.body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(asset.body.size()),
                                     asset.content_type.c_str());
    g_object_unref(stream);
    g_bytes_unref(body);
}

int run_bare(bool bridge_bench, long long t0) {
    if (!gtk_init_check(nullptr, nullptr)) {
        return 1;
    }
    Bare bare{t0};
    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, "bare", nullptr);
    g_signal_connect(manager, "script-message-with-reply-received::bare", G_CALLBACK(on_bare_message), &bare);
    std::string script = bridge_bench ? std::string(kBenchPageScript) + R"(
        addEventListener("load", () => runBridgeBench(
            (i) => webkit.messageHandlers.bare.postMessage(JSON.stringify({ name: "n" + i })),
            (r) => webkit.messageHandlers.bare.postMessage("REPORT:" + JSON.stringify(r))));)"
                                      : R"(addEventListener("load", () => webkit.messageHandlers.bare.postMessage("LOADED"));)";
    WebKitUserScript* user_script = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                           WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
                                                           nullptr);
    webkit_user_content_manager_add_script(manager, user_script);
    webkit_user_script_unref(user_script);

    WebKitWebContext* context = webkit_web_context_new();
    webkit_web_context_register_uri_scheme(context, "app", serve_bare, nullptr, nullptr);
    bare.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_fullscreen(GTK_WINDOW(bare.window));
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                              manager, nullptr));
    gtk_container_add(GTK_CONTAINER(bare.window), view);
    g_signal_connect(bare.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(bare.window);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view),
                             bridge_bench ? "app://localhost/__bench__.html" : "app://localhost/");
    gtk_main();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    long long t0 = argc > 2 ? std::atoll(argv[2]) : now_ns();
    if (mode == "host-bridge" || mode == "host-startup") {
        return run_host(mode == "host-bridge", t0);
    }
    if (mode == "bare-bridge" || mode == "bare-startup") {
        return run_bare(mode == "bare-bridge", t0);
    }
    std::fprintf(stderr, "usage: host_bench host-bridge|bare-bridge|host-startup T0|bare-startup T0\n");
    return 2;
}
