/*
 * Splits one bridge message into the call's name and its arguments. The text holds the key, a kind
 * letter, the name's length in decimal, a colon, the name and the arguments, in that order. Each
 * part is checked and stripped from the front, and the first that does not fit ends the decoding
 * with a refusal. The arguments are passed on unparsed.
 */
#include "brevantel/platform/gtk/page_message.h"

#include <cstddef>

namespace brevantel::platform::gtk {
namespace {

PageMessageResult refused(std::string why) { return {false, std::move(why), {}}; }

// Byte length of the first `units` UTF-16 units of UTF-8 `text`, or npos
// when the text ends first or is not UTF-8.
std::size_t utf8_bytes_for_utf16_units(std::string_view text, std::size_t units) {
    std::size_t at = 0;
    while (units > 0) {
        if (at >= text.size()) {
            return std::string_view::npos;
        }
        auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
        // continuation byte such as 0x80 matches no case and gives 0, which is refused.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || at + length > text.size()) {
            return std::string_view::npos;
        }
        // Characters outside the basic plane are two UTF-16 units.
        std::size_t weight = length == 4 ? 2 : 1;
        // One unit left before a four-byte character would cut a surrogate pair in half, so such a
        // length is refused.
        if (weight > units) {
            return std::string_view::npos;
        }
        units -= weight;
        at += length;
    }
    return at;
}

}  // namespace

PageMessageResult decode_page_message(std::string_view text, std::string_view expected_key) {
    // Every text starts with an empty key, so an empty one is refused outright. For a text shorter
    // than the key, substr gives what there is and the comparison fails.
    if (expected_key.empty() || text.substr(0, expected_key.size()) != expected_key) {
        return refused("call refused: missing or wrong bridge key");
    }
    text.remove_prefix(expected_key.size());
    if (text.empty() || (text.front() != 'j' && text.front() != 'b')) {
        return refused("call refused: malformed bridge message");
    }
    PageMessage message;
    message.args_are_bytes = text.front() == 'b';
    text.remove_prefix(1);

    std::size_t units = 0;
    std::size_t digits = 0;
    // Nine digits keep the value below 1,000,000,000, so it cannot overflow; a tenth digit fails
    // the colon test below.
    while (digits < text.size() && digits < 9 && text[digits] >= '0' && text[digits] <= '9') {
        units = units * 10 + static_cast<std::size_t>(text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits >= text.size() || text[digits] != ':') {
        return refused("call refused: malformed bridge message");
    }
    text.remove_prefix(digits + 1);
    // Nothing separates name and arguments, so the length alone marks the border: after the key,
    // "j4:ping{}" gives the name "ping" and the arguments "{}".
    std::size_t name_bytes = utf8_bytes_for_utf16_units(text, units);
    if (name_bytes == std::string_view::npos) {
        return refused("call refused: malformed bridge message");
    }
    message.name = std::string(text.substr(0, name_bytes));
    message.args_json = std::string(text.substr(name_bytes));
    // A call that takes no arguments must still send some text after its name.
    if (message.args_json.empty()) {
        return refused("call refused: malformed bridge message");
    }
    return {true, {}, std::move(message)};
}

}  // namespace brevantel::platform::gtk
