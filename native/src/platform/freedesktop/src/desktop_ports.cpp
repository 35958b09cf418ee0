/*
 * Fills DesktopPorts with the freedesktop.org secret store, user folders and link opener, the last
 * with its default program.
 */
#include "ports/desktop_ports.h"

#include "brevantel/platform/freedesktop/desktop.h"

namespace brevantel::ports {

DesktopPorts make_desktop_ports() {
    return {platform::freedesktop::make_secret_service_store(),
            platform::freedesktop::make_xdg_user_folders(),
            platform::freedesktop::make_link_opener()};
}

}  // namespace brevantel::ports
