// The key-value store as the pages' store script calls it.
#include <gtest/gtest.h>

#include <fstream>
#include <latch>
#include <sstream>
#include <thread>

#include "bridge/command_bridge.h"
#include "runtime/async_runtime.h"
#include "services/store_service.h"
#include "test_support.h"

namespace brevantel {
namespace {

namespace fs = std::filesystem;
using bridge::Json;

// The order of the members matters: the data path is derived from the folder, and make_bridge uses
// the path and the runtime, so the bridge comes last. Destruction runs the other way, so the
// services go before their runtime and the folder is deleted at the very end.
struct StoreFixture : ::testing::Test {
    testing::TempFolder folder;
    // The program's data folder, shared with the web view's own files.
    fs::path data = folder.path() / "data";
    // With a single worker, queued calls run one after another, and one blocking task holds up all
    // of them; the ordering test relies on this.
    runtime::AsyncRuntime runtime{1};
    // Held by pointer so that a test can replace it and so play a restart of the program over the
    // same files.
    std::unique_ptr<bridge::CommandBridge> bridge = make_bridge();

    std::unique_ptr<bridge::CommandBridge> make_bridge() {
        auto made = std::make_unique<bridge::CommandBridge>(
            testing::admit_every_service_call,
            nullptr);
        auto store = std::make_unique<services::StoreService>([this] { return data; }, runtime);
        // ResourcesService takes a reference to the store service, so it must be made before the
        // pointer is moved away on the next line. The move passes on ownership but leaves the
        // object at its address, so the reference stays good.
        made->register_service("resources", std::make_unique<services::ResourcesService>(*store));
        made->register_service("store", std::move(store));
        return made;
    }
    // Waits for the answer because it comes from the runtime's worker, not from within dispatch.
    bridge::CommandReply call(const std::string& name, Json args) {
        testing::ReplyProbe probe;
        bridge->dispatch(testing::make_request(name, std::move(args), probe));
        EXPECT_TRUE(probe.ready());
        return probe.get();
    }
    // For calls that must succeed: adds the service prefix and shows the error text if the call
    // was rejected. Tests that expect a refusal use call() directly.
    Json store(const std::string& command, Json args) {
        auto reply = call("plugin:store|" + command, std::move(args));
        EXPECT_TRUE(reply.is_resolve()) << command << ": " << reply.value;
        return reply.value;
    }
    // Reads below "stores", the folder the service writes to. A missing file gives an empty text,
    // which matches none of the contents the tests expect.
    std::string file_text(const std::string& name) {
        std::ifstream in(data / "stores" / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Follows one store through load, change, a restart, clear and close. The `rid` that load returns
// is the handle the other commands need.
TEST_F(StoreFixture, KeepsValuesAndWritesThemIndentedByTwoBlanks) {
    Json rid = store("load", {{"path", "settings.json"}});
    EXPECT_FALSE(fs::exists(data)) << "loading alone writes nothing";
    EXPECT_EQ(store("get_store", {{"path", "settings.json"}}), rid);
    // get_store finds only stores that are already loaded and answers null for others instead of
    // opening them.
    EXPECT_EQ(store("get_store", {{"path", "other.json"}}), Json(nullptr));
    EXPECT_EQ(store("load", {{"path", "settings.json"}}), rid) << "one handle per path";

    store("set", {{"rid", rid}, {"key", "sound"}, {"value", true}});
    store("set", {{"rid", rid}, {"key", "chips"}, {"value", Json::array({10, 20})}});
    // get answers a pair of value and found flag, so a missing key, [null, false], can be told
    // from a stored null.
    EXPECT_EQ(store("get", {{"rid", rid}, {"key", "sound"}}), Json::array({true, true}));
    EXPECT_EQ(store("get", {{"rid", rid}, {"key", "none"}}), Json::array({nullptr, false}));
    EXPECT_EQ(store("has", {{"rid", rid}, {"key", "chips"}}), Json(true));
    // Keys come back sorted, not in the order they were set: "sound" was stored first but is
    // listed second.
    EXPECT_EQ(store("keys", {{"rid", rid}}), Json::array({"chips", "sound"}));
    EXPECT_EQ(store("entries", {{"rid", rid}}), Json::parse(R"([["chips",[10,20]],["sound",true]])"));
    EXPECT_EQ(store("length", {{"rid", rid}}), Json(2));
    // No save command was sent: once set has answered, the file holds the change.
    EXPECT_EQ(file_text("settings.json"), "{\n  \"chips\": [\n    10,\n    20\n  ],\n  \"sound\": true\n}");

    EXPECT_EQ(store("delete", {{"rid", rid}, {"key", "chips"}}), Json(true));
    // The key is already gone, so the second delete reports that it removed nothing.
    EXPECT_EQ(store("delete", {{"rid", rid}, {"key", "chips"}}), Json(false));
    // The new bridge starts without loaded stores, so the entries read below must come from the
    // file, which also proves that the delete was written.
    bridge = make_bridge();  // next start
    Json again = store("load", {{"path", "settings.json"}});
    EXPECT_EQ(store("entries", {{"rid", again}}), Json::parse(R"([["sound",true]])"));
    store("clear", {{"rid", again}});
    // Clearing writes an empty object and leaves the file in place.
    EXPECT_EQ(file_text("settings.json"), "{}");
    // Handles are closed through the resources service but belong to the store service, so the
    // next call has to see the closing.
    EXPECT_EQ(call("plugin:resources|close", {{"rid", again}}).value, Json(nullptr));
    EXPECT_FALSE(call("plugin:store|length", {{"rid", again}}).is_resolve()) << "closed handles are gone";
}

TEST_F(StoreFixture, RefusesWhatWouldLoseOrLeakData) {
    fs::create_directories(data / "stores");
    // A file that cannot be parsed makes load fail instead of starting an empty store, whose first
    // write would replace the user's file.
    std::ofstream(data / "stores" / "broken.json") << "{not json";
    // Paths are refused for their form, not just for where they lead: "a/../b.json" would stay
    // inside the folder but holds a ".." part, and "a//b.json" and "a/" hold an empty one. The
    // explicit length 3 keeps the zero byte in the name, where a plain literal would end. The
    // remaining cases lack the path, name a handle that was never given out, or pass the handle as
    // text.
    struct Case {
        const char* name;
        Json args;
    } cases[] = {
        {"plugin:store|load", {{"path", "broken.json"}}},
        {"plugin:store|load", {{"path", "../outside.json"}}},
        {"plugin:store|load", {{"path", "/etc/passwd"}}},
        {"plugin:store|load", {{"path", "a/../../b.json"}}},
        {"plugin:store|load", {{"path", "a/../b.json"}}},
        {"plugin:store|load", {{"path", ".."}}},
        {"plugin:store|load", {{"path", "."}}},
        {"plugin:store|load", {{"path", "a//b.json"}}},
        {"plugin:store|load", {{"path", "a/"}}},
        {"plugin:store|load", {{"path", std::string("a\0b", 3)}}},
        {"plugin:store|load", Json::object()},
        {"plugin:store|set", {{"rid", 99}, {"key", "k"}}},
        {"plugin:store|get", {{"rid", "1"}, {"key", "k"}}},
        {"plugin:resources|close", {{"rid", 5}}},
    };
    for (const auto& c : cases) {
        // Traced by arguments, since most cases share the same command name.
        SCOPED_TRACE(c.args.dump());
        EXPECT_FALSE(call(c.name, c.args).is_resolve());
    }
    EXPECT_EQ(file_text("broken.json"), "{not json") << "a broken store is never overwritten";
    EXPECT_EQ(call("plugin:store|nope", Json::object()).value, Json("Command nope not found"));
}

// The web view keeps the pages' local storage in the data folder: a store
// name, whatever it says, lands in the store folder and nowhere else.
TEST_F(StoreFixture, StoreNamesStayInTheirOwnFolder) {
    // This file stands in for one of the web view's own. The first store name below is the same
    // relative path, so the two files differ only by the "stores" folder: data/localstorage/...
    // against data/stores/localstorage/...
    fs::create_directories(data / "localstorage");
    std::ofstream(data / "localstorage" / "app_localhost_0.localstorage") << "web view data";
    // The names with slashes also show that missing subfolders are created when the store is
    // written.
    for (const char* name : {"localstorage/app_localhost_0.localstorage", "settings.json", "a/b/c.json"}) {
        SCOPED_TRACE(name);
        Json rid = store("load", {{"path", name}});
        store("set", {{"rid", rid}, {"key", "k"}, {"value", 1}});
        EXPECT_EQ(file_text(name), "{\n  \"k\": 1\n}");
    }
    std::ifstream kept(data / "localstorage" / "app_localhost_0.localstorage");
    std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(text, "web view data") << "the web view's file is untouched";
    // Seen from the store folder, this path would lead straight to the web view's file, so it must
    // be refused and the message must repeat it.
    auto refused = call("plugin:store|load", {{"path", "../localstorage/app_localhost_0.localstorage"}});
    EXPECT_FALSE(refused.is_resolve());
    EXPECT_EQ(refused.value,
              Json("store path must stay inside the store folder: ../localstorage/app_localhost_0.localstorage"));
}

// Reading and rewriting a store file must never hold up the UI thread, which
// dispatches the calls: each call is queued and answered from a worker.
TEST_F(StoreFixture, CallsRunOffTheDispatchingThreadInTheirOrder) {
    // Loaded while the worker is still free; after the blocking task starts, this call would wait
    // in vain.
    Json rid = store("load", {{"path", "big.json"}});
    // Two latches steer the worker: the first tells the test that the worker is occupied, the
    // second keeps it so until the test lets go.
    std::latch worker_busy(1);
    std::latch release(1);
    runtime.spawn([&] {
        worker_busy.count_down();
        release.wait();
    });
    // Without this wait the calls below could be queued and run before the blocking task, and the
    // checks for "not yet ready" would fail by chance.
    worker_busy.wait();

    // 1 << 20 is 1,048,576 characters, enough to make the first write noticeably heavier than the
    // second.
    const std::string large(1 << 20, 'x');
    std::vector<testing::ReplyProbe> probes(3);
    // One slot per call, so no two replies write to the same element.
    std::vector<std::thread::id> answered_on(3);
    Json calls[] = {{{"rid", rid}, {"key", "k"}, {"value", large}},
                    {{"rid", rid}, {"key", "k"}, {"value", "second"}},
                    {{"rid", rid}, {"key", "k"}}};
    const char* commands[] = {"set", "set", "get"};
    for (int i = 0; i < 3; ++i) {
        auto request = testing::make_request(std::string("plugin:store|") + commands[i], calls[i], probes[i]);
        auto probe_reply = request.reply;
        // Wraps the probe's reply to note the answering thread first and then pass the reply on.
        // In this order, a probe that is ready guarantees that its slot has been written before
        // the test reads it.
        request.reply = bridge::ReplyHandle([probe_reply, &answered_on, i](bridge::CommandReply reply) {
            answered_on[i] = std::this_thread::get_id();
            probe_reply.send(std::move(reply));
        });
        bridge->dispatch(std::move(request));
        // A wait of zero milliseconds asks for the present state only; a longer one would just sit
        // out its time, as the worker is held.
        EXPECT_FALSE(probes[i].ready(std::chrono::milliseconds(0))) << "dispatch returned before the work";
    }
    EXPECT_FALSE(fs::exists(data / "stores" / "big.json")) << "nothing written on the dispatching thread";
    release.count_down();
    for (int i = 0; i < 3; ++i) {
        // An ASSERT, because get() would block if the reply had not come.
        ASSERT_TRUE(probes[i].ready()) << i;
        EXPECT_TRUE(probes[i].get().is_resolve()) << probes[i].get().value;
        EXPECT_NE(answered_on[i], std::this_thread::get_id());
    }
    // The get was sent last and sees "second", so both sets ran before it and in the order they
    // were sent.
    EXPECT_EQ(probes[2].get().value, Json::array({"second", true})) << "calls keep the page's order";
    EXPECT_EQ(file_text("big.json"), "{\n  \"k\": \"second\"\n}");
}

}  // namespace
}  // namespace brevantel
