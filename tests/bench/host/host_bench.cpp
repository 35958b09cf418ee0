// Bridge, start-up and painted-page figures of the program's web view host
// beside a bare WebKitGTK view in the same build. One measurement per process:
//   host_bench host-bridge | bare-bridge
//   host_bench host-startup T0 [gpu|cpu] | bare-startup T0   (T0: CLOCK_REALTIME ns at exec)
//   host_bench host-painted T0 [gpu|cpu] | bare-painted T0 URL
//   host_bench host-switch T0 [gpu|cpu] | bare-switch T0 URL
//   host_bench host-store   (a store `set` of a 1 MB value from the page)
// The bare painted arms show the same pages from a local HTTP server over the
// staged tree (URL: its root). The switch arms measure from the painted login
// page to the painted Andar Bahar page, with the longest gap of a main-loop
// heartbeat meanwhile. Each prints one line of JSON on standard output.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "brevantel/assets/asset_store.h"
#include "brevantel/platform/gtk/bridge_dispatch.h"
#include "brevantel/platform/gtk/host.h"
#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "ports/secret_store.h"
#include "ports/window_port.h"
#include "runtime/async_runtime.h"
#include "services/store_service.h"

// Runs one measurement per process: main picks an arm by its mode word, the arm opens a window and
// injects a start script, and the main loop runs until the page has reported. The page drives the
// run. Its messages arrive as page calls in the host arms and through a script message handler in
// the bare ones; there the figure is printed and the window closed, which ends the loop. Apart
// from the bare painted arms, which load a URL, pages come from answer_from_store. The script text
// declared here supplies runBridgeBench and runPaintedBench, which the arms start with their own
// way of sending messages.
extern const char kBenchPageScript[];

namespace {

using namespace brevantel;
using platform::gtk::Host;
using platform::gtk::HostOptions;
using platform::gtk::LocalAnswer;

// Ticks every 2 ms on the main loop; the longest gap between two ticks is the
// longest the loop was kept from its work. Page calls, which restart and read
// it, run on the host's call thread.
struct Heartbeat {
    // Zero means no tick since the last restart, so the next tick just sets the starting point.
    // Atomic, like the field below, because two threads use it.
    std::atomic<long long> last = 0;
    std::atomic<long long> longest = 0;
    // `last` is cleared first: a tick that falls between the two lines then finds no earlier tick
    // to measure from. The other way round, it could put a gap from before the restart back into
    // `longest`.
    void restart() {
        last = 0;
        longest = 0;
    }
    static gboolean tick(gpointer self);
    // The timer keeps a bare pointer and is never removed, so the heartbeat must live as long as
    // the main loop; the arms keep theirs in static objects.
    void start() { g_timeout_add(2, &Heartbeat::tick, this); }
};

long long now_ns();

// Ticks at 10, 12 and 30 ms give gaps of 2 and 18 ms, so `longest` becomes 18 ms, held in
// nanoseconds. The timer's own period is included, so an idle loop shows about 2 ms and not 0.
gboolean Heartbeat::tick(gpointer self) {
    auto* beat = static_cast<Heartbeat*>(self);
    long long now = now_ns();
    if (beat->last != 0 && now - beat->last > beat->longest) {
        beat->longest = now - beat->last;
    }
    beat->last = now;
    return G_SOURCE_CONTINUE;
}

// A painted-page run: where it started and what it reports.
struct PaintedRun {
    // Chooses the figure: the time from `t0`, or the time from the "switching" message together
    // with the longest stall.
    bool switching_run = false;
    long long t0 = 0;
    long long switch_start = 0;
    Heartbeat heartbeat;

    // True when the run is over.
    bool on_message(const std::string& kind) {
        // The page sends this as the switch begins. The heartbeat restarts here so that stalls
        // during start-up do not count, and the run goes on.
        if (kind == "switching") {
            switch_start = now_ns();
            heartbeat.restart();
            return false;
        }
        // The clock is read before any formatting, so printing is not part of the figure. Any kind
        // other than "switching" ends the run, so callers must pass on nothing but the bench's own
        // messages.
        long long now = now_ns();
        if (!switching_run) {
            std::printf("{\"paintedMs\":%.2f}\n", (now - t0) / 1e6);
        } else {
            std::printf("{\"switchMs\":%.2f,\"longestStallMs\":%.2f}\n", (now - switch_start) / 1e6,
                        heartbeat.longest / 1e6);
        }
        // Output to a pipe is buffered in blocks; flushing gets the line out before the window is
        // closed.
        std::fflush(stdout);
        return true;
    }
};

// Seconds and nanoseconds joined into one number: 2 s and 5 ns give 2000000005. The wall clock is
// used because `t0` is taken by the process that starts the bench, on the same clock. A clock
// adjustment during a run would show in the figure.
long long now_ns() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The bridge figures are taken on an empty page, so that neither arm pays
// for the login page's own scripts.
constexpr std::string_view kBenchPagePath = "/__bench__.html";
constexpr std::string_view kBenchPage = "<!doctype html><html><head><title>bench</title></head><body></body></html>";

// Shared by the host arms and the bare view's scheme handler, so both get the same bytes. The
// empty bench page is answered from memory before the asset store is asked, so the store need not
// contain it.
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

config::PermissionVerdict refuse_service_calls(const bridge::CommandRequest& request) {
    return config::CallRefused{config::not_allowed_by_acl_message(request.name)};
}

// A name without the service prefix is passed on as one of the program's own commands. Otherwise
// the prefix is cut off and the rest split at the bar: "store|set" gives service "store" and
// command "set".
config::PermissionVerdict admit_service_calls(const bridge::CommandRequest& request) {
    std::string_view name = request.name;
    if (!name.starts_with(config::kServiceCommandPrefix)) {
        return config::ProgramCall{};
    }
    name.remove_prefix(config::kServiceCommandPrefix.size());
    auto bar = name.find('|');
    return config::ServiceCallAdmitted{std::string(name.substr(0, bar)), std::string(name.substr(bar + 1)), {}};
}

// The command bridge of a bench arm: greet and the other program commands,
// service calls as `check` says.
struct BenchBridge {
    // The handler refers to `context` through `this`, so the object must stay where it was built.
    // The bridge is the last member: it is made after everything the handler uses and destroyed
    // before it.
    explicit BenchBridge(config::PermissionVerdict (*check)(const bridge::CommandRequest&))
        : bridge(check, [this](bridge::CommandRequest& request) {
              return commands::command_dispatcher(request, context);
          }) {}
    runtime::AsyncRuntime runtime{2};
    NoWindows windows;
    NoSecrets secrets;
    common::ProgramIdentity identity{"com.brevantel.bench", "brevantel", "1.3.6"};
    commands::CommandContext context{runtime, windows, secrets, identity, runtime::spawn_blocking};
    bridge::CommandBridge bridge;
};

// Any other word, and a missing one, means automatic; a misspelt choice is not reported.
config::RenderingChoice rendering_named(const std::string& name) {
    return name == "gpu" ? config::RenderingChoice::gpu
           : name == "cpu" ? config::RenderingChoice::cpu
                           : config::RenderingChoice::automatic;
}

// Serves two modes. The bridge bench loads the empty page and lets its script time repeated greet
// calls; the start-up bench loads the program's start page and prints the time from `t0` to the
// page's load event.
int run_host(bool bridge_bench, long long t0, config::RenderingChoice rendering) {
    BenchBridge bench(&refuse_service_calls);
    auto& bridge = bench.bridge;

    // Static, so the page-call handler below can name it without capturing it.
    static Host host;
    HostOptions options;
    options.window.title = "Brevantel";
    options.window.fullscreen = true;
    options.identifier = "com.brevantel.bench";
    options.web_view.rendering = rendering;
    options.start_address = bridge_bench ? "app://localhost/__bench__.html" : "app://localhost/";
    options.answer_local_request = &answer_from_store;
    auto to_bridge = platform::gtk::dispatch_to(bridge);
    // Handles the bench's two messages itself and passes other calls to the bridge. What it needs
    // is captured by value, because it is moved into the host along with the options.
    options.handle_page_call = [to_bridge, t0](platform::gtk::PageCall call, platform::gtk::PageReplySink sink) {
        if (call.name == "bench_report") {
            // The page has already worked out the figures, so its arguments are printed as they
            // came.
            std::printf("%s\n", call.args_json.c_str());
        } else if (call.name == "bench_loaded") {
            // The time is taken on arrival here, so it includes the message's way from the page to
            // the host.
            std::printf("{\"loadMs\":%.2f}\n", (now_ns() - t0) / 1e6);
        } else {
            to_bridge(std::move(call), std::move(sink));
            // Returning here leaves the window open; the bridge answers through the sink it was
            // given.
            return;
        }
        std::fflush(stdout);
        sink({true, "null"});
        // The close is posted as a request because this handler runs on the call thread, while GTK
        // widgets belong to the main loop's thread.
        host.window_control().post(platform::gtk::WindowRequest::close);
    };
    if (bridge_bench) {
        // The bench functions come first in the text and the line that starts them follows. It is
        // handed two callbacks: one makes a single greet call with a changing name, the other
        // sends the result back as bench_report.
        options.service_scripts.push_back(std::string(kBenchPageScript) + R"(
            addEventListener("load", () => runBridgeBench(
                (i) => __BREVANTEL__.core.invoke("greet", { name: "n" + i }),
                (r) => __BREVANTEL__.core.invoke("bench_report", r)));)");
    } else {
        // The bench functions are left out here, so that parsing them does not add to the start-up
        // time.
        options.service_scripts.push_back(
            R"(addEventListener("load", () => __BREVANTEL__.core.invoke("bench_loaded"));)");
    }
    // Blocks until the window has closed; a returned text means the host could not run.
    auto failure = host.run(std::move(options));
    if (failure) {
        std::fprintf(stderr, "host_bench: %s\n", failure->c_str());
        return 1;
    }
    return 0;
}

// Measures the real pages, so no command bridge is made: calls that are not the bench's own are
// answered at once.
int run_host_painted(bool switching_run, long long t0, config::RenderingChoice rendering) {
    // Static for two reasons: the handler below captures nothing, and the heartbeat's timer holds
    // a pointer into this object.
    static PaintedRun run;
    run.switching_run = switching_run;
    run.t0 = t0;
    static Host host;
    HostOptions options;
    options.window.title = "Brevantel";
    options.window.fullscreen = true;
    options.web_view.rendering = rendering;
    options.identifier = "com.brevantel.bench";
    options.start_address = "app://localhost/";
    options.answer_local_request = &answer_from_store;
    options.handle_page_call = [](platform::gtk::PageCall call, platform::gtk::PageReplySink sink) {
        // The login page's own calls (the remembered password) get nothing.
        if (call.name != "painted" && call.name != "switching") {
            // A successful reply with the JSON value null, so the page's own script goes on
            // instead of waiting or failing.
            sink({true, "null"});
            return;
        }
        // Called before the reply is sent, so answering the page does not delay reading the clock.
        bool over = run.on_message(call.name);
        sink({true, "null"});
        if (over) {
            host.window_control().post(platform::gtk::WindowRequest::close);
        }
    };
    // For a switching run the text ends with runPaintedBench("switch", ...). It starts when the
    // script is injected, not at the load event, since the bench waits for painting itself.
    options.service_scripts.push_back(std::string(kBenchPageScript) + "runPaintedBench(\"" +
                                      (switching_run ? "switch" : "painted") +
                                      "\", (kind) => __BREVANTEL__.core.invoke(kind));");
    // The timer can be set up before the host runs; it begins to tick once the main loop does.
    run.heartbeat.start();
    auto failure = host.run(std::move(options));
    if (failure) {
        std::fprintf(stderr, "host_bench: %s\n", failure->c_str());
        return 1;
    }
    return 0;
}

// One run shared by run_bare_painted and its message handler, whose data pointer is already taken
// up by the window.
PaintedRun& painted_run() {
    static PaintedRun run;
    return run;
}

// A store `set` of a 1 MB text through the bridge and the store service,
// with the main-loop heartbeat meanwhile.
int run_host_store() {
    // Service calls must be admitted here, since the measured call goes to the store service.
    BenchBridge bench(&admit_service_calls);
    auto& bridge = bench.bridge;
    // The store is written below the user's data folder under the bench's own identifier, and the
    // file is left there after the run.
    bridge.register_service("store", std::make_unique<services::StoreService>(
                                         [] { return std::filesystem::path(g_get_user_data_dir()) / "com.brevantel.bench"; },
                                         bench.runtime));
    // These statics are shared by the handler, which names them without capture, and the timer,
    // which keeps the heartbeat's address.
    static Heartbeat heartbeat;
    static long long set_start = 0;
    static Host host;
    HostOptions options;
    options.window.title = "Brevantel";
    options.window.fullscreen = true;
    options.identifier = "com.brevantel.bench";
    options.start_address = "app://localhost/__bench__.html";
    options.answer_local_request = &answer_from_store;
    auto to_bridge = platform::gtk::dispatch_to(bridge);
    options.handle_page_call = [to_bridge](platform::gtk::PageCall call, platform::gtk::PageReplySink sink) {
        if (call.name == "bench_store_start") {
            // The page waits for the answer to this call before it sends the set, so the heartbeat
            // and the clock are reset before the measured work begins.
            heartbeat.restart();
            set_start = now_ns();
        } else if (call.name == "bench_store_done") {
            // The figure runs from the start call to the done call, so it includes the set's way
            // through the bridge, its reply and the done message itself.
            std::printf("{\"storeSetMs\":%.2f,\"longestStallMs\":%.2f}\n", (now_ns() - set_start) / 1e6,
                        heartbeat.longest / 1e6);
            std::fflush(stdout);
            host.window_control().post(platform::gtk::WindowRequest::close);
        } else {
            to_bridge(std::move(call), std::move(sink));
            return;
        }
        sink({true, "null"});
    };
    // The awaits keep the steps apart: the store is loaded and the text of 1 << 20 characters
    // built before the clock starts, and done is sent once the set has been answered.
    options.service_scripts.push_back(R"(addEventListener("load", async () => {
        const invoke = __BREVANTEL__.core.invoke;
        const rid = await invoke("plugin:store|load", { path: "bench.json" });
        const value = "x".repeat(1 << 20);
        await invoke("bench_store_start");
        await invoke("plugin:store|set", { rid, key: "big", value });
        await invoke("bench_store_done");
    });)");
    heartbeat.start();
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

// Deals with three kinds of text: a report and the load message print a figure and end the run,
// and any other text is a timed call that gets the fixed answer. Returning TRUE tells WebKit that
// the message has been handled.
gboolean on_bare_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                         gpointer data) {
    auto* bare = static_cast<Bare*>(data);
    char* text = jsc_value_to_string(message);
    // Seven is the length of "REPORT:", so `text + 7` is the JSON after it. The two texts begin
    // with different letters, which the next test uses to tell them apart.
    if (std::strncmp(text, "REPORT:", 7) == 0 || std::strcmp(text, "LOADED") == 0) {
        if (text[0] == 'R') {
            std::printf("%s\n", text + 7);
        } else {
            std::printf("{\"loadMs\":%.2f}\n", (now_ns() - bare->t0) / 1e6);
        }
        std::fflush(stdout);
        // Destroying the window emits "destroy", which is connected to gtk_main_quit, so gtk_main
        // returns in run_bare.
        gtk_widget_destroy(bare->window);
    } else {
        // The inner quotes make the answer a JSON text. The local reference is released after the
        // reply has been given.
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
    // g_bytes_new copies the body. This is needed because WebKit may read the stream after this
    // function has returned and the asset is gone.
    GBytes* body = g_bytes_new(asset.body.data(), asset.body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(asset.body.size()),
                                     asset.content_type.c_str());
    g_object_unref(stream);
    g_bytes_unref(body);
}

// The counterpart of run_host on a plain WebKit view, with the same pages but without the command
// bridge. Returns 1 when no display can be opened.
int run_bare(bool bridge_bench, long long t0) {
    if (!gtk_init_check(nullptr, nullptr)) {
        return 1;
    }
    // May live on the stack, since gtk_main runs inside this function and the handler is called
    // from there.
    Bare bare{t0};
    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    // The name "bare" has to match in three places: here, in the detail of the signal below, and
    // in webkit.messageHandlers.bare in the scripts.
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, "bare", nullptr);
    g_signal_connect(manager, "script-message-with-reply-received::bare", G_CALLBACK(on_bare_message), &bare);
    std::string script = bridge_bench ? std::string(kBenchPageScript) + R"(
        addEventListener("load", () => runBridgeBench(
            (i) => webkit.messageHandlers.bare.postMessage(JSON.stringify({ name: "n" + i })),
            (r) => webkit.messageHandlers.bare.postMessage("REPORT:" + JSON.stringify(r))));)"
                                      : R"(addEventListener("load", () => webkit.messageHandlers.bare.postMessage("LOADED"));)";
    // Injected at document start, so the listener is in place before the load event fires.
    WebKitUserScript* user_script = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                           WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
                                                           nullptr);
    webkit_user_content_manager_add_script(manager, user_script);
    // The manager holds its own reference after the script has been added.
    webkit_user_script_unref(user_script);

    WebKitWebContext* context = webkit_web_context_new();
    webkit_web_context_register_uri_scheme(context, "app", serve_bare, nullptr, nullptr);
    bare.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_fullscreen(GTK_WINDOW(bare.window));
    // The context and the content manager can be set only while a view is being constructed, so
    // they are passed as properties here.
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

// The order matters: the clock is read first, then the page is answered, and the window goes last
// because it takes the view and the page with it.
gboolean on_bare_painted_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                 gpointer data) {
    auto* window = static_cast<GtkWidget*>(data);
    char* text = jsc_value_to_string(message);
    bool over = painted_run().on_message(text);
    g_free(text);
    JSCValue* answer = jsc_value_new_null(jsc_value_get_context(message));
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    if (over) {
        gtk_widget_destroy(window);
    }
    return TRUE;
}

// Like run_bare, but the page comes from the given URL over HTTP, so it needs neither a context of
// its own nor the app scheme.
int run_bare_painted(bool switching_run, long long t0, const std::string& url) {
    if (!gtk_init_check(nullptr, nullptr)) {
        return 1;
    }
    // Both values must be in place before the page loads, since its first message reads them.
    painted_run().switching_run = switching_run;
    painted_run().t0 = t0;
    // Created before the signal is connected, because the handler receives it as its data and
    // closes it at the end.
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, "bare", nullptr);
    g_signal_connect(manager, "script-message-with-reply-received::bare", G_CALLBACK(on_bare_painted_message),
                     window);
    std::string script = std::string(kBenchPageScript) + "runPaintedBench(\"" +
                         (switching_run ? "switch" : "painted") +
                         "\", (kind) => webkit.messageHandlers.bare.postMessage(kind));";
    WebKitUserScript* user_script = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                           WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
                                                           nullptr);
    webkit_user_content_manager_add_script(manager, user_script);
    webkit_user_script_unref(user_script);
    gtk_window_fullscreen(GTK_WINDOW(window));
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", manager, nullptr));
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    // Started before the load so that it is already ticking when the page announces a switch.
    painted_run().heartbeat.start();
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url.c_str());
    gtk_main();
    return 0;
}

}  // namespace

// Returns 0 after a finished run, 1 when the window or the host could not be started, and 2 with
// the usage text for a mode it does not know.
int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    // Without T0 the clock starts here, so the time the system spent starting the process is left
    // out of the figure.
    long long t0 = argc > 2 ? std::atoll(argv[2]) : now_ns();
    // The third argument depends on the mode: the rendering choice for host arms, the address for
    // the bare painted ones.
    std::string extra = argc > 3 ? argv[3] : "";
    if (mode == "host-bridge" || mode == "host-startup") {
        return run_host(mode == "host-bridge", t0, rendering_named(extra));
    }
    if (mode == "bare-bridge" || mode == "bare-startup") {
        return run_bare(mode == "bare-bridge", t0);
    }
    if (mode == "host-store") {
        return run_host_store();
    }
    if (mode == "host-painted" || mode == "host-switch") {
        return run_host_painted(mode == "host-switch", t0, rendering_named(extra));
    }
    // These arms cannot do without a URL; if it is missing, control falls through to the usage
    // text.
    if ((mode == "bare-painted" || mode == "bare-switch") && !extra.empty()) {
        return run_bare_painted(mode == "bare-switch", t0, extra);
    }
    std::fprintf(stderr,
                 "usage: host_bench host-bridge|bare-bridge|host-startup T0 [gpu|cpu]|bare-startup T0|"
                 "host-painted T0 [gpu|cpu]|host-switch T0 [gpu|cpu]|bare-painted T0 URL|bare-switch T0 URL|host-store\n");
    return 2;
}
