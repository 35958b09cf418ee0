// From the arguments text of one page call to the request's payload, with the
// limits that keep a hostile page from harming the shell.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bridge/command_request.h"

namespace brevantel::bridge {

// Deeper values are refused before anything is built from them: copying or
// writing a value recurses once per level, and a page can nest a value
// deeply enough to overflow the stack. The pages' own calls nest two levels.
inline constexpr std::size_t max_argument_depth = 128;

struct DecodedPayload {
    bool ok = false;
    Payload payload;
    std::string refusal;  // when !ok: the page's rejection text
};

// `args_json` is the JSON text of the arguments; `as_bytes` marks a byte
// buffer or an array, which the page sends as a list of byte values.
DecodedPayload decode_payload(std::string_view args_json, bool as_bytes);

// The deepest nesting of arrays and objects in a JSON text, counted without
// parsing it; stops counting once `limit` is passed.
std::size_t json_nesting_depth(std::string_view json_text, std::size_t limit);

}  // namespace brevantel::bridge
