#include "bridge/argument_decoding.h"

#include <array>
#include <charconv>

namespace brevantel::bridge {
namespace {

std::string format_float(double number) {
    // Shortest text that reads back to the same number, never in exponent
    // form, and always with a decimal point so it reads as a float.
    std::array<char, 400> buffer{};
    auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::fixed);
    std::string text = ec == std::errc{} ? std::string(buffer.data(), end) : std::to_string(number);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string argument_error(std::string_view key, std::string_view command, std::string_view cause) {
    std::string text = "invalid args `";
    text.append(key).append("` for command `").append(command).append("`: ").append(cause);
    return text;
}

}  // namespace

std::string describe_unexpected(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "unit value";
        case Json::value_t::boolean: return value.get<bool>() ? "boolean `true`" : "boolean `false`";
        case Json::value_t::number_integer:
            return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
        case Json::value_t::number_unsigned:
            return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
        case Json::value_t::number_float:
            return "floating point `" + format_float(value.get<double>()) + "`";
        case Json::value_t::array: return "sequence";
        case Json::value_t::object: return "map";
        case Json::value_t::binary: return "byte array";
        default: return "string";
    }
}

TextArgument decode_text_argument(const Payload& args, std::string_view command,
                                  std::string_view key, ExpectedText expected) {
    // Step 1: a bytes payload has no named members.
    if (std::holds_alternative<Bytes>(args)) {
        std::string cause = "command ";
        cause.append(command).append(" expected a value for key ").append(key).append(
            " but the IPC call used a bytes payload");
        return {false, argument_error(key, command, cause)};
    }
    // Step 2: only an object has members, matched by exact name.
    const Json& body = std::get<Json>(args);
    const Json* member = nullptr;
    if (body.is_object()) {
        auto found = body.find(std::string(key));
        if (found != body.end()) member = &*found;
    }
    if (member == nullptr) {
        std::string cause = "command ";
        cause.append(command).append(" missing required key ").append(key);
        return {false, argument_error(key, command, cause)};
    }
    // Step 3: anything but a string names what was found.
    if (!member->is_string()) {
        std::string cause = "invalid type: " + describe_unexpected(*member) + ", expected " +
                            (expected == ExpectedText::borrowed_string ? "a borrowed string"
                                                                       : "a string");
        return {false, argument_error(key, command, cause)};
    }
    // Step 4: the text exactly as decoded from JSON.
    return {true, member->get<std::string>()};
}

}  // namespace brevantel::bridge
