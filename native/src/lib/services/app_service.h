// The app group's queries: the program's version and name, as the
// configuration gives them.
#pragma once

#include "bridge/service.h"
#include "common/program_identity.h"

namespace brevantel::services {

class AppService final : public bridge::Service {
public:
    explicit AppService(const common::ProgramIdentity& identity) : identity_(identity) {}
    bool handle(std::string_view command, bridge::CommandRequest& request) override {
        if (command == "version") {
            request.reply.resolve(identity_.version);
        } else if (command == "name") {
            request.reply.resolve(identity_.name);
        } else {
            return false;
        }
        return true;
    }

private:
    const common::ProgramIdentity& identity_;
};

}  // namespace brevantel::services
