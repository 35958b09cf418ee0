#pragma once

#include <string>
#include <string_view>

namespace brevantel::commands {

// Decodes bytes as UTF-8, replacing each maximal invalid subsequence with
// U+FFFD, so any program output can travel as a JSON string.
std::string utf8_lossy(std::string_view bytes);

}  // namespace brevantel::commands
