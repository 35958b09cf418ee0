#include "bridge/command_bridge.h"

namespace brevantel::bridge {

std::string command_not_found(std::string_view name) {
    return "Command " + std::string(name) + " not found";
}

CommandBridge::CommandBridge(PermissionCheck check, CommandHandler handler)
    : check_(std::move(check)), handler_(std::move(handler)) {}

void CommandBridge::register_service(std::string name, std::unique_ptr<Service> service) {
    order_.push_back(name);
    services_[std::move(name)] = std::move(service);
}

void CommandBridge::dispatch(CommandRequest request) {
    if (request.name.starts_with(service_command_prefix)) {
        dispatch_service_command(request);
        return;
    }
    // The program's own commands lie outside the permission set.
    if (handler_ && handler_(request)) return;
    request.reply.reject(command_not_found(request.name));
}

void CommandBridge::dispatch_service_command(CommandRequest& request) {
    PermissionVerdict verdict = check_ ? check_(request) : PermissionVerdict{};
    if (!verdict.admitted) {
        request.reply.reject(verdict.rejection.empty()
                                 ? "Command " + request.name + " not allowed by ACL"
                                 : verdict.rejection);
        return;
    }
    auto service = services_.find(verdict.service);
    if (service == services_.end()) {
        request.reply.reject("plugin " + verdict.service + " not found");
        return;
    }
    if (!service->second->handle(verdict.command, request)) {
        request.reply.reject(command_not_found(verdict.command));
    }
}

}  // namespace brevantel::bridge
