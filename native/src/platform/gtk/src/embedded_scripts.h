#pragma once

#include <string_view>

namespace brevantel::platform::gtk {

// Page scripts of the shell, compiled in from scripts/.
extern const std::string_view kBridgeScript;
extern const std::string_view kDialogBoxesScript;
extern const std::string_view kMediaShimScript;

}  // namespace brevantel::platform::gtk
