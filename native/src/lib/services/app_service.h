// The app group's queries: the package's version and name.
#pragma once

#include <string>

#include "bridge/service.h"

namespace brevantel::services {

class AppService final : public bridge::Service {
public:
    AppService(std::string name, std::string version)
        : name_(std::move(name)), version_(std::move(version)) {}
    bool handle(std::string_view command, bridge::CommandRequest& request) override {
        if (command == "version") {
            request.reply.resolve(version_);
        } else if (command == "name") {
            request.reply.resolve(name_);
        } else {
            return false;
        }
        return true;
    }

private:
    std::string name_;
    std::string version_;
};

}  // namespace brevantel::services
