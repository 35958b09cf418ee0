// The password commands against a real Secret Service. Run by
// scripts/test.d/15-secret-store.sh: the SecretService tests inside a private
// D-Bus session with an unlocked keyring, then the LockedSecretService tests
// in the same session (they lock the keyring for good), the NoSecretService
// tests with no bus.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "brevantel/platform/freedesktop/desktop.h"
#include "runtime/async_runtime.h"
#include "test_support.h"

namespace brevantel {
namespace {

using bridge::Json;

// The members are initialised in the order they are declared: the context takes the store that
// secrets points to, and the bridge's handler reaches the context through this. Changing the order
// would use members that do not exist yet, and the object must stay where it was built.
struct PasswordCommands {
    runtime::AsyncRuntime runtime{2};
    testing::FakeWindowPort windows;
    common::ProgramIdentity identity;
    std::unique_ptr<ports::SecretStore> secrets;
    commands::CommandContext context;
    bridge::CommandBridge bridge;

    // The identifier decides which keyring item is used, so two objects with the same one share a
    // password and different ones do not.
    explicit PasswordCommands(std::string identifier = "com.brevantel.app")
        : identity{std::move(identifier), "brevantel", "1.3.6"},
          secrets(platform::freedesktop::make_secret_service_store()),
          context{runtime, windows, *secrets, identity, runtime::spawn_blocking},
          bridge(nullptr, [this](bridge::CommandRequest& request) {
              return commands::command_dispatcher(request, context);
          }) {}

    bridge::CommandReply call(const std::string& name, Json args = Json::object()) {
        testing::ReplyProbe probe;
        bridge.dispatch(testing::make_request(name, std::move(args), probe));
        // The wait is long because the reply depends on another process, reached over D-Bus.
        EXPECT_TRUE(probe.ready(std::chrono::seconds(30)));
        return probe.get();
    }
};

// Items under the program's attribute, locked ones included, counted with the
// Secret Service's own search rather than through the code under test.
struct KeyringItems {
    // The total includes the locked items.
    int count = 0;
    int locked = 0;
};

SecretService* secret_service() {
    GError* error = nullptr;
    // The caller owns the returned reference and has to release it with g_object_unref.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    // The streamed message is evaluated only if the check fails, so a null error is not read here.
    EXPECT_EQ(error, nullptr) << error->message;
    return service;
}

KeyringItems items_in_keyring(const char* identifier = "com.brevantel.app") {
    GError* error = nullptr;
    // The table is made without free functions and does not own its strings, so constant texts can
    // be put in it.
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attributes, const_cast<char*>("target"), const_cast<char*>(identifier));
    SecretService* service = secret_service();
    // SECRET_SEARCH_ALL asks for every match and not just the first, so a duplicate item would be
    // counted. No unlock is requested, so locked items are listed as they are and no prompt
    // appears.
    GList* items = secret_service_search_sync(service, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(attributes);
    g_object_unref(service);
    EXPECT_EQ(error, nullptr) << error->message;
    KeyringItems found;
    // An empty GList is a null pointer, so no match leaves both counts at zero.
    for (GList* item = items; item != nullptr; item = item->next) {
        ++found.count;
        found.locked += secret_item_get_locked(SECRET_ITEM(item->data)) ? 1 : 0;
    }
    // The caller owns both the list and the items in it.
    g_list_free_full(items, g_object_unref);
    return found;
}

// The Secret Service's Lock call on the default collection; nothing can unlock
// it again in this session, since no prompter answers.
void lock_default_collection() {
    GError* error = nullptr;
    SecretService* service = secret_service();
    SecretCollection* collection = secret_collection_for_alias_sync(
        service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    // A failed ASSERT leaves only this helper and not the test that called it, so the test checks
    // the lock for itself afterwards.
    ASSERT_NE(collection, nullptr) << (error ? error->message : "no default collection");
    GList* objects = g_list_append(nullptr, collection);
    GList* locked = nullptr;
    int count = secret_service_lock_sync(service, objects, nullptr, &locked, &error);
    ASSERT_EQ(error, nullptr) << error->message;
    EXPECT_EQ(count, 1);
    g_list_free_full(locked, g_object_unref);
    // Frees just the list cells, because the collection in it is released by its own call below.
    // The list of locked objects, in contrast, holds references that go with it.
    g_list_free(objects);
    g_object_unref(collection);
    g_object_unref(service);
}

TEST(SecretService, RememberRecallOverwriteForget) {
    PasswordCommands commands;
    // Clears whatever an earlier run or test may have left, so that the first recall starts from
    // nothing.
    ASSERT_TRUE(commands.call("forget_password").is_resolve());
    EXPECT_EQ(commands.call("recall_password").value, Json(nullptr)) << "nothing remembered yet";

    // The empty password comes last on purpose: it must be kept as a real value, and the later
    // recall by a new object expects "" and not null.
    for (const char* password : {"first pass", "ünïcödé \"quoted\" \\ 123", ""}) {
        SCOPED_TRACE(password);
        auto stored = commands.call("remember_password", Json{{"password", password}});
        ASSERT_TRUE(stored.is_resolve()) << stored.value;
        EXPECT_EQ(stored.value, Json(nullptr));
        EXPECT_EQ(commands.call("recall_password").value, Json(password)) << "overwritten, not added";
    }

    PasswordCommands other_program("com.brevantel.other");
    EXPECT_EQ(other_program.call("recall_password").value, Json(nullptr))
        << "the secret is found by the program's identifier only";

    // A second object with the same identifier and a store of its own stands for the next start of
    // the program.
    PasswordCommands next_start;
    EXPECT_EQ(next_start.call("recall_password").value, Json("")) << "kept across starts";
    EXPECT_EQ(next_start.call("forget_password").value, Json(nullptr));
    EXPECT_EQ(next_start.call("recall_password").value, Json(nullptr));
    EXPECT_TRUE(next_start.call("forget_password").is_resolve()) << "forgetting nothing is fine";
}

TEST(SecretService, ForgetAnswersNullOnlyOnceNoItemIsLeft) {
    PasswordCommands commands;
    ASSERT_TRUE(commands.call("remember_password", Json{{"password", "to forget"}}).is_resolve());
    // Shows that the search does find the item, without which the count of zero below would prove
    // nothing.
    ASSERT_EQ(items_in_keyring().count, 1);
    auto forgotten = commands.call("forget_password");
    EXPECT_TRUE(forgotten.is_resolve()) << forgotten.value;
    EXPECT_EQ(forgotten.value, Json(nullptr));
    EXPECT_EQ(items_in_keyring().count, 0) << "the item is gone from the keyring";

    // The second call takes the path where there is nothing to remove, which must look the same to
    // the page as a successful removal.
    auto nothing = commands.call("forget_password");
    EXPECT_TRUE(nothing.is_resolve()) << nothing.value;
    EXPECT_EQ(nothing.value, Json(nullptr)) << "with no item, forget answers null";
}

// Runs after every SecretService test: the keyring stays locked from here on.
TEST(LockedSecretService, ForgetRejectsAndKeepsTheItemRecallAnswersNullAndLogs) {
    PasswordCommands commands;
    // Has to be stored before the lock, as the test needs an existing item in a locked keyring.
    ASSERT_TRUE(commands.call("remember_password", Json{{"password", "locked away"}}).is_resolve());
    lock_default_collection();
    ASSERT_EQ(items_in_keyring().locked, 1) << "the Lock call locked the item's collection";

    auto forgotten = commands.call("forget_password");
    EXPECT_FALSE(forgotten.is_resolve()) << "a password still in the keyring is not reported removed";
    ASSERT_TRUE(forgotten.value.is_string());
    // The rejection gives the cause, so the page can tell a locked keyring from a password that
    // was removed.
    EXPECT_EQ(forgotten.value,
              Json("the remembered password could not be removed: the keyring holding it is locked"));
    EXPECT_EQ(items_in_keyring().count, 1) << "the item is still there";

    ::testing::internal::CaptureStderr();
    // Unlike forget, recall resolves with null when the keyring is locked. The cause then appears
    // only in the log, which is why standard error is captured around this call.
    auto recalled = commands.call("recall_password");
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(recalled.is_resolve()) << recalled.value;
    EXPECT_EQ(recalled.value, Json(nullptr)) << "empty fields are the safe outcome";
    EXPECT_NE(log.find("the keyring is locked"), std::string::npos) << log;
}

TEST(NoSecretService, EveryCommandRejectsWithTheStoresError) {
    PasswordCommands commands;
    for (const char* name : {"remember_password", "recall_password", "forget_password"}) {
        SCOPED_TRACE(name);
        // All three commands get the password argument, though only remember needs it, so the same
        // search for "pw" in the error text can be made for each.
        auto reply = commands.call(name, Json{{"password", "pw"}});
        EXPECT_FALSE(reply.is_resolve());
        ASSERT_TRUE(reply.value.is_string());
        // An empty error would pass the search below without telling the user anything.
        EXPECT_FALSE(reply.value.get<std::string>().empty());
        EXPECT_EQ(reply.value.get<std::string>().find("pw"), std::string::npos)
            << "the password never appears in an error";
    }
}

}  // namespace
}  // namespace brevantel
