#pragma once

// Glob patterns for window and web-view labels. A pattern matches the whole
// label: "*" any run of characters, "?" any one character, "[...]" one
// character of a class ("[!...]" or "[^...]" negated, "a-z" ranges); every
// other character stands for itself and case counts.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brevantel::config {

class LabelPattern {
public:
    // The compiled pattern, or nothing with the reason in `error` (an unclosed
    // or empty class, a reversed range).
    static std::optional<LabelPattern> compile(std::string_view pattern,
                                               std::string* error = nullptr);

    bool matches(std::string_view label) const;
    const std::string& text() const { return text_; }

    friend bool operator==(const LabelPattern& a, const LabelPattern& b) {
        return a.text_ == b.text_;
    }

private:
    explicit LabelPattern(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace brevantel::config
