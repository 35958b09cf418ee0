/*
 * Parses semantic version text into its parts and writes them back as text. parse_semantic_version
 * works from left to right on one shrinking view: the take_ helpers for numbers and dots cut what
 * they accept off its front, while take_identifiers only checks a piece that the caller then
 * removes. Each helper returns false after setting the error text, and the parser stops at the
 * first failure.
 */
#include "brevantel/config/semantic_version.h"

#include <charconv>

namespace brevantel::config {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_identifier_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Reads one numeric part ("0", "13"; no leading zero) off the front of `rest`.
bool take_number(std::string_view& rest, std::string_view part, std::uint64_t& out,
                 std::string& error) {
    // Counts the leading digits first, so the conversion below sees digits only and overflow is
    // the one way it can fail.
    std::size_t length = 0;
    while (length < rest.size() && is_digit(rest[length])) ++length;
    if (length == 0) {
        error = rest.empty() ? "unexpected end of input while parsing " + std::string(part)
                             : "unexpected character '" + std::string(1, rest.front()) +
                                   "' while parsing " + std::string(part);
        return false;
    }
    // A lone "0" passes, while "01" is rejected.
    if (length > 1 && rest.front() == '0') {
        error = "invalid leading zero in " + std::string(part);
        return false;
    }
    // 18446744073709551615 still fits, and one more is reported as exceeding the range. The
    // explicit end pointer matters because a string_view need not be null-terminated.
    const auto [end, code] = std::from_chars(rest.data(), rest.data() + length, out);
    if (code != std::errc{}) {
        error = "value of " + std::string(part) + " exceeds u64::MAX";
        return false;
    }
    rest.remove_prefix(length);
    return true;
}

bool take_dot(std::string_view& rest, std::string_view after_part, std::string& error) {
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        return true;
    }
    error = rest.empty()
                ? "unexpected end of input after " + std::string(after_part) + ", expected '.'"
                : "unexpected character '" + std::string(1, rest.front()) + "' after " +
                      std::string(after_part) + ", expected '.'";
    return false;
}

// Dot-separated identifiers of [0-9A-Za-z-]; numeric ones in the pre-release
// part carry no leading zero.
bool take_identifiers(std::string_view text, std::string_view part,
                      bool numeric_without_leading_zero, std::string& error) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('.', start);
        std::string_view identifier =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        // Catches an empty text as well as doubled and trailing dots: for "a." the second round
        // starts at the end of the text and finds an empty identifier.
        if (identifier.empty()) {
            error = "empty identifier segment in " + std::string(part);
            return false;
        }
        bool all_digits = true;
        for (char c : identifier) {
            if (!is_identifier_char(c)) {
                error = "unexpected character '" + std::string(1, c) + "' in " + std::string(part);
                return false;
            }
            all_digits = all_digits && is_digit(c);
        }
        // With the flag set, "01" fails but "0" and "01a" pass. Build metadata is checked without
        // the flag, so "001" is accepted there.
        if (numeric_without_leading_zero && all_digits && identifier.size() > 1 &&
            identifier.front() == '0') {
            error = "invalid leading zero in " + std::string(part) + " identifier";
            return false;
        }
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace

// Gives back the form the parser reads, such as "1.2.3-rc.1+5". An empty pre-release or build part
// is left out together with its separator.
std::string SemanticVersion::text() const {
    std::string out =
        std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
    if (!pre_release.empty()) out += '-' + pre_release;
    if (!build.empty()) out += '+' + build;
    return out;
}

SemanticVersionParse parse_semantic_version(std::string_view text) {
    SemanticVersionParse result;
    SemanticVersion version;
    std::string_view rest = text;
    if (rest.empty()) {
        result.error = "empty string, expected a semver version";
        return result;
    }
    // The chain short-circuits, so the error is that of the first part to fail. For "1.2" the
    // second take_dot meets the end of the input and reports the missing '.' after the minor
    // version number.
    if (!take_number(rest, "major version number", version.major, result.error) ||
        !take_dot(rest, "major version number", result.error) ||
        !take_number(rest, "minor version number", version.minor, result.error) ||
        !take_dot(rest, "minor version number", result.error) ||
        !take_number(rest, "patch version number", version.patch, result.error)) {
        return result;
    }
    if (!rest.empty() && rest.front() == '-') {
        rest.remove_prefix(1);
        // The pre-release ends at the first '+' or at the end of the text. For "1.2.3-rc.1+5" pre
        // is "rc.1", and "+5" remains for the build step.
        const std::string_view pre = rest.substr(0, rest.find('+'));
        if (!take_identifiers(pre, "pre-release", true, result.error)) return result;
        version.pre_release = pre;
        rest.remove_prefix(pre.size());
    }
    if (!rest.empty() && rest.front() == '+') {
        rest.remove_prefix(1);
        // Build metadata takes everything that is left, so a second '+' is rejected as an
        // unexpected character.
        if (!take_identifiers(rest, "build metadata", false, result.error)) return result;
        version.build = rest;
        rest = {};
    }
    if (!rest.empty()) {
        result.error = "unexpected character '" + std::string(1, rest.front()) +
                       "' after patch version number";
        return result;
    }
    // The parts are collected in a local and handed over only here, so a failed parse returns an
    // error without a half-filled version.
    result.version = std::move(version);
    return result;
}

}  // namespace brevantel::config
