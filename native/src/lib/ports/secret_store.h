// The desktop's store of secrets, where the remembered login password lives;
// implemented by the platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brevantel::ports {

// Result of a store operation: `error` is the store's own message when it
// refused (no Secret Service running, locked collection, ...).
struct SecretResult {
    bool ok = true;
    std::optional<std::string> secret;  // recall only: the password, if any
    std::string error;
};

// One secret of the current user per target (the program's identifier).
// Calls block until the store answers: make them from a worker thread.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual SecretResult remember(std::string_view target,
                                  const std::string& password) = 0;  // create or overwrite
    virtual SecretResult recall(std::string_view target) = 0;        // the secret, or none
    // Fine when there was none; refused while a secret under `target` is left.
    virtual SecretResult forget(std::string_view target) = 0;
};

}  // namespace brevantel::ports
