#include <cstdlib>

#include "brevantel/platform/freedesktop/desktop.h"

namespace brevantel::platform::freedesktop {
namespace {

// The base directory specification: the variable when it holds an absolute
// path, else the default under $HOME; relative values are ignored.
std::filesystem::path base_folder(const char* variable, const char* default_under_home) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / default_under_home;
    return {};
}

class XdgUserFolders final : public ports::UserFolders {
public:
    std::filesystem::path data_home() const override {
        return base_folder("XDG_DATA_HOME", ".local/share");
    }
    std::filesystem::path config_home() const override {
        return base_folder("XDG_CONFIG_HOME", ".config");
    }
};

}  // namespace

std::unique_ptr<ports::UserFolders> make_xdg_user_folders() {
    return std::make_unique<XdgUserFolders>();
}

}  // namespace brevantel::platform::freedesktop
