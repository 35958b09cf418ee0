// The freedesktop.org implementations of the desktop ports: the Secret
// Service (libsecret), the XDG base folders and xdg-open.
#pragma once

#include <memory>
#include <string>

#include "ports/link_opener.h"
#include "ports/secret_store.h"
#include "ports/user_folders.h"

namespace brevantel::platform::freedesktop {

// Secrets in the Secret Service, one item per target in the default collection.
std::unique_ptr<ports::SecretStore> make_secret_service_store();

// $XDG_DATA_HOME and $XDG_CONFIG_HOME when absolute, else ~/.local/share and
// ~/.config under $HOME; read at every call.
std::unique_ptr<ports::UserFolders> make_xdg_user_folders();

// Starts `opener` (xdg-open) with the address as its one argument, no shell.
std::unique_ptr<ports::LinkOpener> make_link_opener(std::string opener = "xdg-open");

}  // namespace brevantel::platform::freedesktop
