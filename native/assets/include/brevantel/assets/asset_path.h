#pragma once

// From a request path to store keys.

#include <string>
#include <string_view>

namespace brevantel::assets {

// Every "%" followed by two hex digits (either case) becomes that byte; any
// other "%" stays as it is.
std::string percent_decode(std::string_view text);

// "/" + the path's parts joined with "/": parts split at "/" and "\", empty
// and "." parts dropped, ".." kept as it is. No parts give "/".
std::string key_of_path(std::string_view path);

}  // namespace brevantel::assets
