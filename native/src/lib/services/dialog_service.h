// The dialog service: message, confirmation and question boxes through the
// host's native dialogs. File pickers are not part of this program.
#pragma once

#include "bridge/service.h"
#include "ports/dialog_port.h"

namespace brevantel::services {

class DialogService final : public bridge::Service {
public:
    explicit DialogService(ports::DialogPort& dialogs) : dialogs_(dialogs) {}
    bool handle(std::string_view command, bridge::CommandRequest& request) override;

private:
    ports::DialogPort& dialogs_;
};

}  // namespace brevantel::services
