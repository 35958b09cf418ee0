#include "brevantel/platform/gtk/local_pages.h"

#include <algorithm>
#include <cctype>

#include "brevantel/config/local_origin.h"

namespace brevantel::platform::gtk {
namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool is_local_page(std::string_view uri) {
    std::string_view origin = config::kLocalOrigin;
    if (uri.substr(0, origin.size()) != origin) {
        return false;
    }
    std::string_view rest = uri.substr(origin.size());
    // The host must end right here: "app://localhost.evil/" or
    // "app://localhost:8080/" are other origins.
    return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

bool opens_in_system_browser(std::string_view uri) {
    return starts_with_ignoring_case(uri, "http://") || starts_with_ignoring_case(uri, "https://");
}

}  // namespace brevantel::platform::gtk
