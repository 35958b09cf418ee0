#pragma once

#include <string>

namespace brevantel::common {

// The system's text for an errno value, as the pages see it:
// "<message without trailing line breaks or blanks> (os error N)".
std::string system_error_text(int code);

}  // namespace brevantel::common
