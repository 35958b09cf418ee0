#pragma once

#include <string_view>

namespace brevantel::platform::gtk {

// True when uri belongs to the pages' local origin: exactly its scheme and host,
// no user part, no port. Bridge calls and main-frame navigations are allowed
// only for such addresses.
bool is_local_page(std::string_view uri);

// True for the addresses the shell hands to the system browser: http and https.
bool opens_in_system_browser(std::string_view uri);

}  // namespace brevantel::platform::gtk
