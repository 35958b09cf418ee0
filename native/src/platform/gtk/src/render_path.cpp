/*
 * Chooses between GPU and CPU drawing and returns the reason as text with the choice. An explicit
 * choice in the window record wins without a look at the driver. Only the automatic one weighs the
 * GL renderer's name, where no name or a known software rasterizer means the CPU.
 */
#include "brevantel/platform/gtk/render_path.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace brevantel::platform::gtk {
namespace {

bool contains_ignoring_case(std::string_view text, std::string_view part) {
    auto lower = [](char c) {
        // The cast matters: tolower is undefined for a negative char, which bytes above 0x7F can
        // be.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

bool is_software_renderer(std::string_view gl_renderer) {
    static constexpr std::array<std::string_view, 5> kSoftware = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"};
    // Drivers add details to their name, so a part is enough: "llvmpipe (LLVM 15.0.7, 256 bits)"
    // counts as software.
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view name) {
        return contains_ignoring_case(gl_renderer, name);
    });
}

RenderPath choose_render_path(config::RenderingChoice choice,
                              const std::optional<std::string>& gl_renderer) {
    switch (choice) {
        case config::RenderingChoice::gpu:
            return {true, "the window record asks for the GPU"};
        case config::RenderingChoice::cpu:
            return {false, "the window record asks for the CPU"};
        case config::RenderingChoice::automatic:
            break;
    }
    if (!gl_renderer) {
        return {false, "no GL driver answered"};
    }
    if (is_software_renderer(*gl_renderer)) {
        return {false, "GL is only the software rasterizer " + *gl_renderer};
    }
    return {true, "GL driver " + *gl_renderer};
}

}  // namespace brevantel::platform::gtk
