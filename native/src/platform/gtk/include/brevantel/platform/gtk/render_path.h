#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "brevantel/config/window_settings.h"

namespace brevantel::platform::gtk {

// True for the renderer names of GL implementations that rasterize on the CPU
// (Mesa's llvmpipe, softpipe and swrast, and the like).
bool is_software_renderer(std::string_view gl_renderer);

struct RenderPath {
    bool gpu = false;
    // Why, for the start-up log line.
    std::string reason;
};

// gl_renderer: the GL renderer's name, or nothing when no GL context could be
// made at all.
RenderPath choose_render_path(config::RenderingChoice choice,
                              const std::optional<std::string>& gl_renderer);

}  // namespace brevantel::platform::gtk
