/*
 * Routes each page call by its name: one with the service prefix needs an admitting verdict before
 * its service sees it, and any other name goes to the program's handler. A request that nobody
 * takes over is rejected here, so the page still gets a reply.
 */
#include "bridge/command_bridge.h"

namespace brevantel::bridge {

CommandBridge::CommandBridge(PermissionCheck check, CommandHandler handler)
    : check_(std::move(check)), handler_(std::move(handler)) {}

void CommandBridge::register_service(std::string name, std::unique_ptr<Service> service) {
    // Copied before the next line moves from the name; in the other order a moved-from string
    // would be recorded.
    order_.push_back(name);
    services_[std::move(name)] = std::move(service);
}

void CommandBridge::dispatch(CommandRequest request) {
    if (request.name.starts_with(config::kServiceCommandPrefix)) {
        dispatch_service_command(request);
        return;
    }
    // The program's own commands lie outside the permission set.
    if (handler_ && handler_(request)) return;
    request.reply.reject(config::command_not_found_message(request.name));
}

void CommandBridge::dispatch_service_command(CommandRequest& request) {
    // Without an installed check, service calls are refused rather than let through.
    config::PermissionVerdict verdict =
        check_ ? check_(request) : config::CallRefused{config::not_allowed_by_acl_message(request.name)};
    if (const auto* refused = std::get_if<config::CallRefused>(&verdict)) {
        request.reply.reject(refused->message);
        return;
    }
    const auto* admitted = std::get_if<config::ServiceCallAdmitted>(&verdict);
    if (admitted == nullptr) {
        request.reply.reject(config::not_allowed_by_acl_message(request.name));
        return;
    }
    auto service = services_.find(admitted->service);
    if (service == services_.end()) {
        request.reply.reject(config::plugin_not_found_message(admitted->service));
        return;
    }
    // False means the service left the request untouched, so its reply handle is still usable
    // here.
    if (!service->second->handle(admitted->command, request)) {
        request.reply.reject(config::command_not_found_message(admitted->command));
    }
}

}  // namespace brevantel::bridge
