#pragma once

// What the permission check answers for one page call, and the texts of the
// refusals every layer sends: one definition, used by the check and by the
// command bridge's dispatch alike.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brevantel/config/permission_set.h"

namespace brevantel::config {

// A "plugin:" call the set admits. `service` is the text between "plugin:"
// and the first "|", `command` the text after it up to the next "|" or the end
// (empty when the name has no "|"). `grants` are the admitting entries.
struct ServiceCallAdmitted {
    std::string service;
    std::string command;
    std::vector<AllowedCommand> grants;
};

// A name without the "plugin:" prefix: one of the program's own commands,
// which go to command_dispatcher unchecked.
struct ProgramCall {};

// The call must not run; reject it with `message`.
struct CallRefused {
    std::string message;
};

using PermissionVerdict = std::variant<ServiceCallAdmitted, ProgramCall, CallRefused>;

inline constexpr std::string_view kServiceCommandPrefix = "plugin:";

// "Command {} not allowed by ACL" with the full name as sent.
inline std::string not_allowed_by_acl_message(std::string_view full_command_name) {
    return "Command " + std::string(full_command_name) + " not allowed by ACL";
}
// "Command {} not found": the command name alone for a service call, the full
// name for a program command.
inline std::string command_not_found_message(std::string_view command_name) {
    return "Command " + std::string(command_name) + " not found";
}
// "plugin {} not found" with the service name.
inline std::string plugin_not_found_message(std::string_view service_name) {
    return "plugin " + std::string(service_name) + " not found";
}

}  // namespace brevantel::config
