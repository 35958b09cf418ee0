#include "brevantel/config/label_pattern.h"

#include <cstddef>

namespace brevantel::config {
namespace {

// A class "[...]" starting at `pattern[open]`: where it ends (index of "]"),
// or npos when it is unclosed. A "]" right after "[" or "[!" belongs to it.
std::size_t class_end(std::string_view pattern, std::size_t open) {
    std::size_t i = open + 1;
    if (i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^')) ++i;
    if (i < pattern.size() && pattern[i] == ']') ++i;
    while (i < pattern.size() && pattern[i] != ']') ++i;
    return i < pattern.size() ? i : std::string_view::npos;
}

// The body of a class, between "[" and "]": an optional "!" or "^" that
// negates it, then single characters and ranges "a-z".
struct ClassBody {
    bool negated = false;
    std::string_view items;
};

ClassBody split_class(std::string_view body) {
    if (!body.empty() && (body.front() == '!' || body.front() == '^'))
        return {true, body.substr(1)};
    return {false, body};
}

// Calls visit(low, high) for each item of the class, a single character
// being the range from itself to itself; stops when visit returns true.
template <typename Visit>
bool any_class_item(std::string_view items, Visit visit) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto low = static_cast<unsigned char>(items[i]);
        if (i + 2 < items.size() && items[i + 1] == '-') {
            if (visit(low, static_cast<unsigned char>(items[i + 2]))) return true;
            i += 2;
        } else if (visit(low, low)) {
            return true;
        }
    }
    return false;
}

bool class_matches(std::string_view body, char c) {
    const ClassBody parts = split_class(body);
    const auto value = static_cast<unsigned char>(c);
    const bool hit = any_class_item(parts.items, [value](unsigned char low, unsigned char high) {
        return value >= low && value <= high;
    });
    return hit != parts.negated;
}

bool matches_from(std::string_view pattern, std::string_view label) {
    // Iterative glob matching with one backtrack point for the last "*".
    std::size_t p = 0, l = 0;
    std::size_t star_p = std::string_view::npos, star_l = 0;
    while (l < label.size()) {
        if (p < pattern.size()) {
            const char token = pattern[p];
            if (token == '*') {
                star_p = p++;
                star_l = l;
                continue;
            }
            if (token == '?') {
                ++p, ++l;
                continue;
            }
            if (token == '[') {
                const std::size_t end = class_end(pattern, p);
                if (class_matches(pattern.substr(p + 1, end - p - 1), label[l])) {
                    p = end + 1, ++l;
                    continue;
                }
            } else if (token == label[l]) {
                ++p, ++l;
                continue;
            }
        }
        if (star_p == std::string_view::npos) return false;
        p = star_p + 1;
        l = ++star_l;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

std::optional<LabelPattern> LabelPattern::compile(std::string_view pattern, std::string* error) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '[') continue;
        const std::size_t end = class_end(pattern, i);
        std::string reason;
        if (end == std::string_view::npos) {
            reason = "unclosed '['";
        } else if (any_class_item(
                       split_class(pattern.substr(i + 1, end - i - 1)).items,
                       [](unsigned char low, unsigned char high) { return low > high; })) {
            reason = "reversed range";
        }
        if (!reason.empty()) {
            if (error) {
                *error = "invalid label pattern \"" + std::string(pattern) + "\": " + reason +
                         " at position " + std::to_string(i);
            }
            return std::nullopt;
        }
        i = end;
    }
    return LabelPattern(std::string(pattern));
}

bool LabelPattern::matches(std::string_view label) const { return matches_from(text_, label); }

}  // namespace brevantel::config
