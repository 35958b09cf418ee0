/*
 * Sorts addresses by their text alone into pages of the local origin and links for the system
 * browser; an address may be neither, such as a mailto: link, and then both answers are false.
 */
#include "brevantel/platform/gtk/local_pages.h"

#include "brevantel/assets/text.h"
#include "brevantel/config/local_origin.h"

namespace brevantel::platform::gtk {

bool is_local_page(std::string_view uri) {
    std::string_view origin = config::kLocalOrigin;
    // substr clamps its length, so an address shorter than the origin just compares unequal.
    if (uri.substr(0, origin.size()) != origin) {
        return false;
    }
    std::string_view rest = uri.substr(origin.size());
    // The host must end right here: "app://localhost.evil/" or
    // "app://localhost:8080/" are other origins.
    return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

bool opens_in_system_browser(std::string_view uri) {
    return assets::starts_with_ignoring_ascii_case(uri, "http://") ||
           assets::starts_with_ignoring_ascii_case(uri, "https://");
}

}  // namespace brevantel::platform::gtk
