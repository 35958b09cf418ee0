#pragma once

// The default window icon: the 32 x 32 program icon decoded at build time.

#include <cstddef>
#include <cstdint>
#include <span>

namespace brevantel::config {

struct WindowIcon {
    std::span<const std::uint8_t> rgba;  // red, green, blue, alpha; rows from the top
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

inline constexpr std::uint32_t kWindowIconSide = 32;
inline constexpr std::size_t kWindowIconBytes = kWindowIconSide * kWindowIconSide * 4;

// Refers to the pixels in the program's read-only data; nothing is copied.
WindowIcon default_window_icon();

}  // namespace brevantel::config
