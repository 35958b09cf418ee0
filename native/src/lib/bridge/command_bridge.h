// The bridge's dispatch: service commands through the permission check to
// their service, every other name to the program's own command handler.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "brevantel/config/permission_verdict.h"
#include "bridge/command_request.h"
#include "bridge/service.h"

namespace brevantel::bridge {

// The permission check's answer for one "plugin:" call: admitted (with the
// service name and the command name split from the full name) or refused
// with the exact rejection text. A "plugin:" name is never a program call.
using PermissionCheck = std::function<config::PermissionVerdict(const CommandRequest&)>;

// The program's own command handler (command_dispatcher): returns true when it
// took the request over and will answer it; false leaves it unanswered.
using CommandHandler = std::function<bool(CommandRequest&)>;

class CommandBridge {
public:
    CommandBridge(PermissionCheck check, CommandHandler handler);

    // Services are registered before the loop starts and never change after.
    void register_service(std::string name, std::unique_ptr<Service> service);
    const std::vector<std::string>& service_order() const { return order_; }

    // Called by the host for every accepted page call, one at a time in the
    // order the page made them, on a thread of the host's choosing (on GTK a
    // large call is handled on a thread of its own, so the window never waits
    // for its arguments).
    // Every request gets exactly one reply, possibly before this returns.
    void dispatch(CommandRequest request);

private:
    void dispatch_service_command(CommandRequest& request);

    PermissionCheck check_;
    CommandHandler handler_;
    std::map<std::string, std::unique_ptr<Service>, std::less<>> services_;
    std::vector<std::string> order_;
};

}  // namespace brevantel::bridge
