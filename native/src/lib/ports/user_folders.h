// Where the desktop keeps each user's data and settings; implemented by the
// platform.
#pragma once

#include <filesystem>

namespace brevantel::ports {

class UserFolders {
public:
    virtual ~UserFolders() = default;
    // The base folders the program's own folders go into (joined with its
    // identifier); empty when the desktop knows none. Callable from any thread.
    virtual std::filesystem::path data_home() const = 0;
    virtual std::filesystem::path config_home() const = 0;
};

}  // namespace brevantel::ports
