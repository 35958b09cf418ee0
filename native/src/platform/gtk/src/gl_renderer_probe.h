#pragma once

#include <optional>
#include <string>

namespace brevantel::platform::gtk {

// The name of the GL renderer that the web view's processes would get
// (GL_RENDERER of a throw-away OpenGL ES context), or nothing when no context
// can be made.
std::optional<std::string> probe_gl_renderer();

}  // namespace brevantel::platform::gtk
