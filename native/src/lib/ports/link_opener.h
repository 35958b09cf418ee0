// Hands an address to the desktop's default handler (browser, mail, phone);
// implemented by the platform.
#pragma once

#include <optional>
#include <string>

namespace brevantel::ports {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Starts the handler and returns without waiting for it: nullopt once it
    // started, else why not. The caller has checked the address already.
    virtual std::optional<std::string> open(const std::string& address) = 0;
};

}  // namespace brevantel::ports
