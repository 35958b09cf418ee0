// Decoding of one named text argument, with the exact error texts pages see.
#pragma once

#include <string>
#include <string_view>

#include "bridge/command_request.h"

namespace brevantel::bridge {

// How the expected kind is named in the "invalid type" cause.
enum class ExpectedText { borrowed_string, string };

struct TextArgument {
    bool ok = false;
    std::string value;  // the text when ok, else the whole argument error
};

// Looks `key` up in the call's body and takes it as a text; on failure `value`
// is "invalid args `key` for command `cmd`: cause".
TextArgument decode_text_argument(const Payload& args, std::string_view command,
                                  std::string_view key, ExpectedText expected);

// What a JSON value is called in the "invalid type: ..." cause.
std::string describe_unexpected(const Json& value);

}  // namespace brevantel::bridge
