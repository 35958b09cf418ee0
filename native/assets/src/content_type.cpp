/*
 * Chooses a MIME type from the content first and the path second. Unless the path ends in ".svg",
 * the bytes run through an ordered list of signature tests and the first match decides. Without a
 * match, or for an ".svg" path, the text after the last dot is looked up in a small table. A type
 * always comes back, with text/html as the last resort.
 */
#include "brevantel/assets/content_type.h"

#include <array>
#include <optional>

#include "brevantel/assets/text.h"

namespace brevantel::assets {
namespace {

using Matcher = bool (*)(std::string_view);

bool starts_with_bytes(std::string_view data, std::string_view prefix) {
    return data.size() >= prefix.size() && data.substr(0, prefix.size()) == prefix;
}

// The size test must come first, because substr throws when its start lies beyond the end. "WEBP"
// at 8 therefore needs at least 12 bytes of data.
bool bytes_at(std::string_view data, std::size_t at, std::string_view expected) {
    return data.size() >= at + expected.size() && data.substr(at, expected.size()) == expected;
}

bool is_html_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

std::string_view skip_html_space(std::string_view data) {
    std::size_t i = 0;
    while (i < data.size() && is_html_space(data[i])) ++i;
    return data.substr(i);
}

// Leading white space is skipped and case is ignored, but a tag counts only when a space or ">"
// follows it. That is why "<B" does not claim "<BODY>", which has its own entry, and why data
// ending right after "<html" is not HTML.
bool is_html(std::string_view data) {
    static constexpr std::array<std::string_view, 17> kTags = {"<!DOCTYPE HTML",
                                                               "<HTML",
                                                               "<HEAD",
                                                               "<SCRIPT",
                                                               "<IFRAME",
                                                               "<H1",
                                                               "<DIV",
                                                               "<FONT",
                                                               "<TABLE",
                                                               "<A",
                                                               "<STYLE",
                                                               "<TITLE",
                                                               "<B",
                                                               "<BODY",
                                                               "<BR",
                                                               "<P",
                                                               "<!--"};
    const std::string_view rest = skip_html_space(data);
    for (std::string_view tag : kTags) {
        if (starts_with_ignoring_ascii_case(rest, tag) && rest.size() > tag.size() &&
            (rest[tag.size()] == ' ' || rest[tag.size()] == '>')) {
            return true;
        }
    }
    return false;
}

// White space is skipped once, before the byte order marks; the loop then removes any run of
// marks. White space after a mark is not skipped, so such data does not match. Unlike the HTML
// tags, "<?xml" needs no particular character after it.
bool is_xml(std::string_view data) {
    std::string_view rest = skip_html_space(data);
    for (;;) {
        if (starts_with_bytes(rest, "\xEF\xBB\xBF")) {
            rest.remove_prefix(3);
        } else if (starts_with_bytes(rest, "\xFE\xFF") || starts_with_bytes(rest, "\xFF\xFE")) {
            rest.remove_prefix(2);
        } else {
            break;
        }
    }
    return starts_with_ignoring_ascii_case(rest, "<?xml");
}

// A plain function pointer is enough for the test because the lambdas below capture nothing, and
// it lets the whole table be constexpr.
struct Signature {
    std::string_view type;
    Matcher matches;
};

// Tried in order: executables and object files, pictures, video, audio,
// fonts, archives and other binary formats, then the text kinds.
constexpr std::array kSignatures = {
    Signature{"application/x-executable",
              [](std::string_view d) {
                  // The literal is split because a hex escape takes every hex digit after it, and
                  // the "E" of "ELF" would be read as part of the escape.
                  return starts_with_bytes(d,
                                           "\x7F"
                                           "ELF");
              }},
    Signature{
        "application/wasm",
        [](std::string_view d) { return starts_with_bytes(d, std::string_view("\0asm", 4)); }},
    Signature{"image/jpeg",
              [](std::string_view d) { return starts_with_bytes(d, "\xFF\xD8\xFF"); }},
    Signature{"image/png", [](std::string_view d) { return starts_with_bytes(d, "\x89PNG"); }},
    Signature{"image/gif", [](std::string_view d) { return starts_with_bytes(d, "GIF"); }},
    Signature{
        "image/webp",
        [](std::string_view d) { return starts_with_bytes(d, "RIFF") && bytes_at(d, 8, "WEBP"); }},
    Signature{"image/vnd.microsoft.icon",
              [](std::string_view d) {
                  // The explicit length is needed because the literal begins with a NUL, which
                  // would otherwise end the view at zero bytes, and an empty prefix matches
                  // everything.
                  return starts_with_bytes(d, std::string_view("\0\0\1\0", 4)) && d.size() >= 6;
              }},
    Signature{"video/mp4",
              [](std::string_view d) {
                  // The text at byte 8 is compared as a prefix, so "mp4" covers both "mp41" and
                  // "mp42". Other names there fall through to the later tests and then to the
                  // extension.
                  return bytes_at(d, 4, "ftyp") &&
                         (bytes_at(d, 8, "isom") || bytes_at(d, 8, "mp4"));
              }},
    Signature{"video/webm",
              [](std::string_view d) { return starts_with_bytes(d, "\x1A\x45\xDF\xA3"); }},
    Signature{"audio/mpeg",
              [](std::string_view d) {
                  // Only these two openings count. Data starting FF F3 is not recognised, and
                  // since "mp3" is not in the extension table it ends up as text/html.
                  return starts_with_bytes(d, "ID3") || starts_with_bytes(d, "\xFF\xFB");
              }},
    Signature{"audio/ogg", [](std::string_view d) { return starts_with_bytes(d, "OggS"); }},
    Signature{"audio/x-flac", [](std::string_view d) { return starts_with_bytes(d, "fLaC"); }},
    Signature{
        "audio/x-wav",
        [](std::string_view d) { return starts_with_bytes(d, "RIFF") && bytes_at(d, 8, "WAVE"); }},
    Signature{"application/font-woff",
              [](std::string_view d) {
                  return starts_with_bytes(d, "wOFF") || starts_with_bytes(d, "wOF2");
              }},
    Signature{"application/font-sfnt",
              [](std::string_view d) {
                  return starts_with_bytes(d, std::string_view("\0\1\0\0\0", 5)) ||
                         starts_with_bytes(d, "OTTO");
              }},
    Signature{"application/zip",
              [](std::string_view d) { return starts_with_bytes(d, "PK\x03\x04"); }},
    Signature{"application/gzip",
              [](std::string_view d) { return starts_with_bytes(d, "\x1F\x8B\x08"); }},
    Signature{"application/pdf", [](std::string_view d) { return starts_with_bytes(d, "%PDF"); }},
    Signature{"text/html", is_html},
    Signature{"text/xml", is_xml},
    Signature{"text/x-shellscript", [](std::string_view d) { return starts_with_bytes(d, "#!"); }},
};

// The order of the table matters only where two tests can accept the same bytes; the earlier entry
// then wins. The returned view points at a string literal, so it outlives the call.
std::optional<std::string_view> type_by_signature(std::string_view bytes) {
    for (const Signature& signature : kSignatures) {
        if (signature.matches(bytes)) return signature.type;
    }
    return std::nullopt;
}

// Matching is exact and case-sensitive, so "a.JS" finds nothing. Without a dot the whole path is
// the extension: a path of just "css" gives text/css. Directories are not separated first, so
// "folder.d/file" looks for "d/file".
std::string_view type_by_extension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::string_view ext = dot == std::string_view::npos ? path : path.substr(dot + 1);
    struct Row {
        std::string_view ext;
        std::string_view type;
    };
    static constexpr std::array<Row, 16> kTable = {{
        {"bin", "application/octet-stream"},
        {"css", "text/css"},
        {"less", "text/css"},
        {"sass", "text/css"},
        {"styl", "text/css"},
        {"csv", "text/csv"},
        {"html", "text/html"},
        {"ico", "image/vnd.microsoft.icon"},
        {"js", "text/javascript"},
        {"mjs", "text/javascript"},
        {"json", "application/json"},
        {"jsonld", "application/ld+json"},
        {"mp4", "video/mp4"},
        {"rtf", "application/rtf"},
        {"svg", "image/svg+xml"},
        {"txt", "text/plain"},
    }};
    for (const Row& row : kTable) {
        if (row.ext == ext) return row.type;
    }
    return "text/html";
}

}  // namespace

std::string content_type_for(std::string_view bytes, std::string_view path) {
    // An SVG file often opens with "<?xml", which the signatures would answer with text/xml, so
    // the path has to be checked before the bytes are.
    const bool is_svg_path = path.size() >= 4 && path.substr(path.size() - 4) == ".svg";
    if (!is_svg_path) {
        const std::optional<std::string_view> sniffed = type_by_signature(bytes);
        if (sniffed && *sniffed != "text/plain") return std::string(*sniffed);
    }
    return std::string(type_by_extension(path));
}

}  // namespace brevantel::assets
