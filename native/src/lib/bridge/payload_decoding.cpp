/*
 * Turns the arguments text of a call into a JSON value, a byte vector or a refusal text. A scan
 * without recursion measures the nesting first, so text that is too deep is turned away before the
 * parser builds anything from it.
 */
#include "bridge/payload_decoding.h"

namespace brevantel::bridge {
namespace {

DecodedPayload refused(std::string why) { return {false, Json(), std::move(why)}; }

}  // namespace

std::size_t json_nesting_depth(std::string_view json_text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : json_text) {
        // Brackets inside a string are not nesting: {"a":"[["} has depth 1. The escape flag keeps
        // an escaped quote from ending the string early.
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // One level past the limit settles the caller's comparison: with limit 128, the 129th
            // open level ends the scan and 129 is returned.
            if (deepest > limit) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The text is not yet known to be JSON, so a stray closing bracket may come first; the
            // depth test keeps the unsigned count from wrapping.
            --depth;
        }
    }
    return deepest;
}

DecodedPayload decode_payload(std::string_view args_json, bool as_bytes) {
    if (json_nesting_depth(args_json, max_argument_depth) > max_argument_depth) {
        return refused("call refused: the arguments are nested deeper than " +
                       std::to_string(max_argument_depth) + " levels");
    }
    Json args = Json::parse(args_json, nullptr, /*allow_exceptions=*/false);
    if (args.is_discarded()) return refused("call refused: the arguments are not JSON");
    if (!as_bytes) return {true, std::move(args), {}};

    if (!args.is_array()) return refused("call refused: a bytes payload must be a list of bytes");
    Bytes bytes;
    bytes.reserve(args.size());
    for (const auto& value : args) {
        // The parser stores non-negative integers as unsigned, so -1, 1.0 and "1" fail the type
        // test and 256 fails the range test.
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 255)
            return refused("call refused: a bytes payload must be a list of bytes");
        bytes.push_back(static_cast<std::uint8_t>(value.get<std::uint64_t>()));
    }
    return {true, std::move(bytes), {}};
}

}  // namespace brevantel::bridge
