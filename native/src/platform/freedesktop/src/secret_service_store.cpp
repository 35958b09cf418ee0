#include <libsecret/secret.h>

#include <cstdio>

#include "brevantel/platform/freedesktop/desktop.h"

namespace brevantel::platform::freedesktop {
namespace {

using ports::SecretResult;

// The schema flag keeps lookups to items saved under this schema's name.
const SecretSchema* login_schema() {
    static const SecretSchema schema = {
        "com.brevantel.app.RememberedLogin",
        SECRET_SCHEMA_NONE,
        {{"target", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

SecretResult failure(GError* error) {
    SecretResult result{false, std::nullopt,
                        error && error->message ? error->message : "secret store error"};
    if (error) g_error_free(error);
    return result;
}

// What is left under the program's attributes, locked items included: the
// simple calls skip locked items without saying so.
struct ItemsLeft {
    int count = 0;
    bool any_locked = false;
};

std::optional<ItemsLeft> items_left(const std::string& target, GError** error) {
    g_autoptr(SecretService) service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, error);
    if (!service) return std::nullopt;
    g_autoptr(GHashTable) attributes =
        secret_attributes_build(login_schema(), "target", target.c_str(), nullptr);
    GList* items = secret_service_search_sync(service, login_schema(), attributes,
                                              SECRET_SEARCH_ALL, nullptr, error);
    if (*error) return std::nullopt;
    ItemsLeft left;
    for (GList* item = items; item != nullptr; item = item->next) {
        ++left.count;
        left.any_locked = left.any_locked || secret_item_get_locked(SECRET_ITEM(item->data));
    }
    g_list_free_full(items, g_object_unref);
    return left;
}

class SecretServiceStore final : public ports::SecretStore {
public:
    SecretResult remember(std::string_view target_name, const std::string& password) override {
        const std::string target(target_name);
        GError* error = nullptr;
        // Storing again under the same attributes replaces the item.
        gboolean stored = secret_password_store_sync(login_schema(), SECRET_COLLECTION_DEFAULT,
                                                     target.c_str(), password.c_str(), nullptr,
                                                     &error, "target", target.c_str(), nullptr);
        if (!stored || error) return failure(error);
        return {};
    }

    SecretResult recall(std::string_view target_name) override {
        const std::string target(target_name);
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(login_schema(), nullptr, &error, "target",
                                                    target.c_str(), nullptr);
        if (error) return failure(error);
        SecretResult result;
        if (secret) {
            result.secret = std::string(secret);
            secret_password_free(secret);
            return result;
        }
        // No password is the safe answer for a locked keyring too (the page
        // shows empty fields), but the reason belongs in the log.
        auto left = items_left(target, &error);
        g_clear_error(&error);
        if (left && left->any_locked)
            std::fprintf(
                stderr, "brevantel: the remembered password was not read: the keyring is locked\n");
        return result;
    }

    SecretResult forget(std::string_view target_name) override {
        const std::string target(target_name);
        GError* error = nullptr;
        secret_password_clear_sync(login_schema(), nullptr, &error, "target", target.c_str(),
                                   nullptr);
        if (error) return failure(error);
        // Clearing reports no error when it removed nothing (a locked
        // collection, a refused prompt): only an empty search means gone.
        auto left = items_left(target, &error);
        if (!left) return failure(error);
        if (left->count == 0) return {};
        return {false, std::nullopt,
                std::string("the remembered password could not be removed: ") +
                    (left->any_locked ? "the keyring holding it is locked"
                                      : "the Secret Service kept the item")};
    }
};

}  // namespace

std::unique_ptr<ports::SecretStore> make_secret_service_store() {
    return std::make_unique<SecretServiceStore>();
}

}  // namespace brevantel::platform::freedesktop
