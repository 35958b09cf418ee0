// The shell service: opens web, mail and telephone addresses with the
// desktop's default handler. Running programs is not part of this program.
#pragma once

#include <string>

#include "bridge/service.h"

namespace brevantel::services {

// Only these address kinds are handed to the desktop.
bool is_openable_address(std::string_view address);

class ShellService final : public bridge::Service {
public:
    // `opener` is the program that opens an address with the default handler.
    explicit ShellService(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    bool handle(std::string_view command, bridge::CommandRequest& request) override;

private:
    std::string opener_;
};

}  // namespace brevantel::services
