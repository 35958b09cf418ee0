#pragma once

#include <string_view>

namespace brevantel::config {

// The pages' own origin. WebKitGTK refuses custom handlers for http and https,
// so the pages live on a scheme of ours; the web view host registers it and the
// permission check treats exactly this scheme and host as local.
inline constexpr std::string_view kLocalScheme = "app";
inline constexpr std::string_view kLocalHost = "localhost";
inline constexpr std::string_view kLocalOrigin = "app://localhost";

}  // namespace brevantel::config
