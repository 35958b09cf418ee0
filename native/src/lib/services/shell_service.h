// The shell service: opens web, mail and telephone addresses with the
// desktop's default handler. Running programs is not part of this program.
#pragma once

#include <string_view>

#include "bridge/service.h"
#include "ports/link_opener.h"

namespace brevantel::services {

// Only these address kinds are handed to the desktop.
bool is_openable_address(std::string_view address);

class ShellService final : public bridge::Service {
public:
    explicit ShellService(ports::LinkOpener& links) : links_(links) {}
    bool handle(std::string_view command, bridge::CommandRequest& request) override;

private:
    ports::LinkOpener& links_;
};

}  // namespace brevantel::services
