#pragma once

#include <string>
#include <string_view>

namespace brevantel::platform::gtk {

// One call as the bridge script sends it, in a single text:
//   key, 'j' (JSON arguments) or 'b' (bytes as a JSON array),
//   the command name's length in UTF-16 units, ':', the name, the arguments.
// The length counts UTF-16 units because that is what the page's string
// length gives.
struct PageMessage {
    std::string name;
    std::string args_json;
    bool args_are_bytes = false;
};

struct PageMessageResult {
    bool ok = false;
    // Why the message was refused; the page gets it as the rejection.
    std::string refusal;
    PageMessage message;
};

PageMessageResult decode_page_message(std::string_view text, std::string_view expected_key);

}  // namespace brevantel::platform::gtk
