#pragma once

// Semantic versions ("1.3.6", "2.0.0-rc.1+build.5") as the package
// information holds them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brevantel::config {

struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre_release;  // dot-separated identifiers; empty: none
    std::string build;        // dot-separated identifiers; empty: none

    // "major.minor.patch", then "-pre" and "+build" when present.
    std::string text() const;
};

struct SemanticVersionParse {
    std::optional<SemanticVersion> version;
    std::string error;  // why the text is no version; empty on success
};

SemanticVersionParse parse_semantic_version(std::string_view text);

}  // namespace brevantel::config
