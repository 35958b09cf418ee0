// The desktop's facilities outside the window: secrets, user folders and the
// link opener. Provided by the platform library linked into the program.
#pragma once

#include <memory>

#include "ports/link_opener.h"
#include "ports/secret_store.h"
#include "ports/user_folders.h"

namespace brevantel::ports {

struct DesktopPorts {
    std::unique_ptr<SecretStore> secrets;
    std::unique_ptr<UserFolders> folders;
    std::unique_ptr<LinkOpener> links;
};

DesktopPorts make_desktop_ports();

}  // namespace brevantel::ports
