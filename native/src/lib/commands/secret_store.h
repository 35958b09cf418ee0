// The remembered login password, kept by the desktop's secret store.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace brevantel::commands {

// Result of a store operation: `error` is the store's own message when it
// refused (no Secret Service running, locked collection, ...).
struct SecretResult {
    bool ok = true;
    std::optional<std::string> secret;  // recall only: the password, if any
    std::string error;
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual SecretResult remember(const std::string& password) = 0;  // create or overwrite
    virtual SecretResult recall() = 0;                               // secret or none
    virtual SecretResult forget() = 0;                               // fine when absent
};

// One secret of the current user in the Secret Service (libsecret),
// identified by `identifier` (the program's identifier, com.brevantel.app).
std::unique_ptr<SecretStore> make_secret_service_store(std::string identifier);

}  // namespace brevantel::commands
