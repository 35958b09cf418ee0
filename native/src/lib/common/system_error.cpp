/*
 * Trims the C library's message and appends the number: on Linux, 2 gives "No such file or
 * directory (os error 2)".
 */
#include "common/system_error.h"

#include <cstring>

namespace brevantel::common {

std::string system_error_text(int code) {
    std::string message = std::strerror(code);
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message + " (os error " + std::to_string(code) + ")";
}

}  // namespace brevantel::common
