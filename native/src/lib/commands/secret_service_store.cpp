/*
 * Keeps one login password in the desktop's Secret Service through libsecret. The factory builds a
 * store around an identifier, and the store's operations pass it as the "target" attribute, so
 * recall and forget find what remember saved. The calls are synchronous and block until the
 * service answers.
 */
#include <libsecret/secret.h>

#include "commands/secret_store.h"

namespace brevantel::commands {
namespace {

// The schema flag keeps lookups to items saved under this schema's name.
const SecretSchema* login_schema() {
    static const SecretSchema schema = {
        "com.brevantel.app.RememberedLogin",
        SECRET_SCHEMA_NONE,
        {{"target", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Takes ownership of the error: its message is copied into the result before the GError is freed.
// A null error gets the fallback text.
SecretResult failure(GError* error) {
    SecretResult result{false, std::nullopt, error && error->message ? error->message : "secret store error"};
    if (error) g_error_free(error);
    return result;
}

class SecretServiceStore final : public SecretStore {
public:
    explicit SecretServiceStore(std::string identifier) : identifier_(std::move(identifier)) {}

    SecretResult remember(const std::string& password) override {
        GError* error = nullptr;
        // Storing again under the same attributes replaces the item.
        gboolean stored = secret_password_store_sync(
            login_schema(), SECRET_COLLECTION_DEFAULT, identifier_.c_str(), password.c_str(),
            nullptr, &error, "target", identifier_.c_str(), nullptr);
        if (!stored || error) return failure(error);
        return {};
    }

    SecretResult recall() override {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(login_schema(), nullptr, &error, "target",
                                                    identifier_.c_str(), nullptr);
        if (error) return failure(error);
        SecretResult result;
        // A null secret without an error means nothing is stored; the result then stays ok and
        // carries no secret.
        if (secret) {
            result.secret = std::string(secret);
            // libsecret allocated this text, so its own function must release it, after the copy
            // is made.
            secret_password_free(secret);
        }
        return result;
    }

    SecretResult forget() override {
        GError* error = nullptr;
        secret_password_clear_sync(login_schema(), nullptr, &error, "target", identifier_.c_str(),
                                   nullptr);
        // The call's return value is also false when nothing matched, so only an error counts as
        // failure.
        if (error) return failure(error);
        return {};
    }

private:
    std::string identifier_;
};

}  // namespace

std::unique_ptr<SecretStore> make_secret_service_store(std::string identifier) {
    return std::make_unique<SecretServiceStore>(std::move(identifier));
}

}  // namespace brevantel::commands
