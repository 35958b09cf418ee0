/*
 * Checks how content and path together decide the MIME type. One table covers signatures and their
 * near misses, a second test covers the ".svg" exception, and the last table uses content that
 * matches no signature, so that the extension alone decides.
 */
#include "brevantel/assets/content_type.h"

#include <gtest/gtest.h>

#include <string>

namespace brevantel::assets {
namespace {

// The content is an owning string because some rows build theirs at run time and may hold NUL
// bytes.
struct Case {
    std::string bytes;
    std::string path;
    std::string expected;
};

// Taking integers allows bytes such as 0x89 and 0 without the trouble of literals, where a NUL
// ends the text and a hex escape swallows hex digits after it.
std::string bytes_of(std::initializer_list<int> values, std::string_view rest = "") {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out + std::string(rest);
}

// A JPEG named ".png" is still image/jpeg. Where the bytes fall short, the extension table
// answers, and it has no "png" or "ttf", so those rows expect text/html while the ".css" one gets
// text/css. "<bx" starts like "<b" but lacks the space or ">" after it.
TEST(ContentType, SignaturesComeBeforeTheExtension) {
    const Case cases[] = {
        {bytes_of({0x89, 'P', 'N', 'G'}), "x.png", "image/png"},
        {bytes_of({0xFF, 0xD8, 0xFF, 0xE0}), "assets/images/splash_screen.png", "image/jpeg"},
        {"GIF89a", "a.gif", "image/gif"},
        {"ID3\x04", "game/assets/audio/winSound.mp3", "audio/mpeg"},
        {bytes_of({0xFF, 0xFB, 0x90}), "a.mp3", "audio/mpeg"},
        {bytes_of({0xFF, 0xF3, 0x90}), "game/assets/audio/claim.mp3", "text/html"},
        {bytes_of({0, 1, 0, 0, 0}), "game/fonts/digital-7 (italic).ttf", "application/font-sfnt"},
        {"<!DOCTYPE html>\n<html>", "index.html", "text/html"},
        {"<!doctype html>", "index", "text/html"},
        {"  \r\n\t<html>", "page.css", "text/html"},
        {"<p>x", "a.js", "text/html"},
        {"<?xml version=\"1.0\"?>", "a.css", "text/xml"},
        {"\xEF\xBB\xBF<?xml ", "a.txt", "text/xml"},
        {"#!/bin/sh", "run.txt", "text/x-shellscript"},
        // Signatures that need more bytes than are there do not match.
        {bytes_of({0x89, 'P', 'N'}), "x.png", "text/html"},
        {bytes_of({0xFF, 0xD8}), "x.css", "text/css"},
        {bytes_of({0, 1, 0, 0}), "x.ttf", "text/html"},
        {"<html", "x.txt", "text/plain"},  // tag needs a space or ">" after it
        {"<bx", "x.js", "text/javascript"},
    };
    for (const auto& c : cases) EXPECT_EQ(content_type_for(c.bytes, c.path), c.expected) << c.path;
}

// Each of these contents would match a signature under another name: HTML, XML and PNG in turn.
TEST(ContentType, SvgPathSkipsTheSignatures) {
    EXPECT_EQ(content_type_for("<!DOCTYPE html><html>", "missing.svg"), "image/svg+xml");
    EXPECT_EQ(content_type_for("<?xml version=\"1.0\"?><svg/>", "Andarbahar/Assets/wifi-off.svg"),
              "image/svg+xml");
    EXPECT_EQ(content_type_for(bytes_of({0x89, 'P', 'N', 'G'}), "x.svg"), "image/svg+xml");
}

// Only the text after the last dot counts, so "a.js.map" looks for "map" and falls back to
// text/html, as do the upper-case "JS" and the empty path.
TEST(ContentType, ExtensionTableIsExactAndLowerCase) {
    const Case cases[] = {
        {"x", "a.bin", "application/octet-stream"},
        {"x", "a.css", "text/css"},
        {"x", "a.less", "text/css"},
        {"x", "a.sass", "text/css"},
        {"x", "a.styl", "text/css"},
        {"x", "a.csv", "text/csv"},
        {"x", "a.html", "text/html"},
        {"x", "a.ico", "image/vnd.microsoft.icon"},
        {"x", "a.js", "text/javascript"},
        {"x", "fingerprintJs.js", "text/javascript"},
        {"x", "a.mjs", "text/javascript"},
        {"x", "a.json", "application/json"},
        {"x", "a.jsonld", "application/ld+json"},
        {"x", "a.mp4", "video/mp4"},
        {"x", "a.rtf", "application/rtf"},
        {"x", "a.svg", "image/svg+xml"},
        {"x", "a.txt", "text/plain"},
        {"x", "a.JS", "text/html"},
        {"x", "a.mp3", "text/html"},
        {"x", "noextension", "text/html"},
        {"x", "folder.d/file", "text/html"},
        {"x", "", "text/html"},
        {"x", "a.js.map", "text/html"},
    };
    for (const auto& c : cases) EXPECT_EQ(content_type_for(c.bytes, c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace brevantel::assets
