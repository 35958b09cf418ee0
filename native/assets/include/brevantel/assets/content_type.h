#pragma once

#include <string>
#include <string_view>

namespace brevantel::assets {

// The type a file is served as: its bytes' signature first (skipped for a
// path ending in ".svg"), then the extension of `path`, "text/html" when
// neither decides. `path` is the path as asked, not the key that matched.
std::string content_type_for(std::string_view bytes, std::string_view path);

}  // namespace brevantel::assets
