// The key-value store as the pages' store script calls it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bridge/command_bridge.h"
#include "services/store_service.h"
#include "test_support.h"

namespace brevantel {
namespace {

namespace fs = std::filesystem;
using bridge::Json;

struct StoreFixture : ::testing::Test {
    testing::TempFolder folder;
    std::unique_ptr<bridge::CommandBridge> bridge = make_bridge();

    std::unique_ptr<bridge::CommandBridge> make_bridge() {
        auto made = std::make_unique<bridge::CommandBridge>(
            testing::admit_every_service_call,
            nullptr);
        auto store = std::make_unique<services::StoreService>([this] { return folder.path() / "data"; });
        made->register_service("resources", std::make_unique<services::ResourcesService>(*store));
        made->register_service("store", std::move(store));
        return made;
    }
    bridge::CommandReply call(const std::string& name, Json args) {
        testing::ReplyProbe probe;
        bridge->dispatch(testing::make_request(name, std::move(args), probe));
        EXPECT_TRUE(probe.ready(std::chrono::milliseconds(0)));
        return probe.get();
    }
    Json store(const std::string& command, Json args) {
        auto reply = call("plugin:store|" + command, std::move(args));
        EXPECT_TRUE(reply.is_resolve()) << command << ": " << reply.value;
        return reply.value;
    }
    std::string file_text(const std::string& name) {
        std::ifstream in(folder.path() / "data" / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(StoreFixture, KeepsValuesAndWritesThemIndentedByTwoBlanks) {
    Json rid = store("load", {{"path", "settings.json"}});
    EXPECT_FALSE(fs::exists(folder.path() / "data")) << "loading alone writes nothing";
    EXPECT_EQ(store("get_store", {{"path", "settings.json"}}), rid);
    EXPECT_EQ(store("get_store", {{"path", "other.json"}}), Json(nullptr));
    EXPECT_EQ(store("load", {{"path", "settings.json"}}), rid) << "one handle per path";

    store("set", {{"rid", rid}, {"key", "sound"}, {"value", true}});
    store("set", {{"rid", rid}, {"key", "chips"}, {"value", Json::array({10, 20})}});
    EXPECT_EQ(store("get", {{"rid", rid}, {"key", "sound"}}), Json::array({true, true}));
    EXPECT_EQ(store("get", {{"rid", rid}, {"key", "none"}}), Json::array({nullptr, false}));
    EXPECT_EQ(store("has", {{"rid", rid}, {"key", "chips"}}), Json(true));
    EXPECT_EQ(store("keys", {{"rid", rid}}), Json::array({"chips", "sound"}));
    EXPECT_EQ(store("entries", {{"rid", rid}}), Json::parse(R"([["chips",[10,20]],["sound",true]])"));
    EXPECT_EQ(store("length", {{"rid", rid}}), Json(2));
    EXPECT_EQ(file_text("settings.json"), "{\n  \"chips\": [\n    10,\n    20\n  ],\n  \"sound\": true\n}");

    EXPECT_EQ(store("delete", {{"rid", rid}, {"key", "chips"}}), Json(true));
    EXPECT_EQ(store("delete", {{"rid", rid}, {"key", "chips"}}), Json(false));
    bridge = make_bridge();  // next start
    Json again = store("load", {{"path", "settings.json"}});
    EXPECT_EQ(store("entries", {{"rid", again}}), Json::parse(R"([["sound",true]])"));
    store("clear", {{"rid", again}});
    EXPECT_EQ(file_text("settings.json"), "{}");
    EXPECT_EQ(call("plugin:resources|close", {{"rid", again}}).value, Json(nullptr));
    EXPECT_FALSE(call("plugin:store|length", {{"rid", again}}).is_resolve()) << "closed handles are gone";
}

TEST_F(StoreFixture, RefusesWhatWouldLoseOrLeakData) {
    fs::create_directories(folder.path() / "data");
    std::ofstream(folder.path() / "data" / "broken.json") << "{not json";
    struct Case {
        const char* name;
        Json args;
    } cases[] = {
        {"plugin:store|load", {{"path", "broken.json"}}},
        {"plugin:store|load", {{"path", "../outside.json"}}},
        {"plugin:store|load", {{"path", "/etc/passwd"}}},
        {"plugin:store|load", {{"path", "a/../../b.json"}}},
        {"plugin:store|load", Json::object()},
        {"plugin:store|set", {{"rid", 99}, {"key", "k"}}},
        {"plugin:store|get", {{"rid", "1"}, {"key", "k"}}},
        {"plugin:resources|close", {{"rid", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.dump());
        EXPECT_FALSE(call(c.name, c.args).is_resolve());
    }
    EXPECT_EQ(file_text("broken.json"), "{not json") << "a broken store is never overwritten";
    EXPECT_EQ(call("plugin:store|nope", Json::object()).value, Json("Command nope not found"));
}

}  // namespace
}  // namespace brevantel
