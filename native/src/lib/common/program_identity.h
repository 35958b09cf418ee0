// What the configuration says the program is. Filled in from the
// configuration once, when the services are set up before the window loop
// starts; commands and services read it afterwards and never change it.
#pragma once

#include <filesystem>
#include <string>

namespace brevantel::common {

struct ProgramIdentity {
    std::string identifier;  // names the remembered password's item and the program's folders
    std::string name;        // the product name
    std::string version;     // the version text the pages show
};

// The program's own folder under a desktop base folder; empty when the base
// is unknown, so that nothing lands in the working folder instead.
inline std::filesystem::path program_folder(const std::filesystem::path& base,
                                            const std::string& identifier) {
    if (base.empty() || identifier.empty()) return {};
    return base / identifier;
}

}  // namespace brevantel::common
