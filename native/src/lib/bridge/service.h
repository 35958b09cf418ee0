// A named group of service commands ("plugin:<service>|<command>").
#pragma once

#include <string_view>

#include "bridge/command_request.h"

namespace brevantel::bridge {

class Service {
public:
    virtual ~Service() = default;
    // Runs `command` for a call the permission check admitted, taking over
    // `request` (it must answer it exactly once, now or later). Returns false,
    // leaving the request untouched, when the service has no such command.
    virtual bool handle(std::string_view command, CommandRequest& request) = 0;
};

// A registered group that knows no command: every admitted call of it is
// answered "Command {} not found".
class EmptyService final : public Service {
public:
    bool handle(std::string_view, CommandRequest&) override { return false; }
};

}  // namespace brevantel::bridge
