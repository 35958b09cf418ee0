/*
 * Finds the GL renderer's name by making a throw-away OpenGL ES 2 context current and asking it.
 * The display is opened and initialized first, the context is made and destroyed on it, and the
 * display is terminated last. A step that cannot be done without gives an empty result, not an
 * error text.
 */
#include "gl_renderer_probe.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace brevantel::platform::gtk {
namespace {

// WebKit renders on a surfaceless display where Mesa offers one; other
// drivers only have the default display.
EGLDisplay open_display() {
    // Asking without a display lists the client extensions; the result is null where EGL does not
    // support that query.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions != nullptr &&
        std::strstr(extensions, "EGL_MESA_platform_surfaceless") != nullptr) {
        auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (get_platform_display != nullptr) {
            EGLDisplay display =
                get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // When this display cannot be initialized, control falls through to the default
            // display below.
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
                return display;
            }
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
        return display;
    }
    return EGL_NO_DISPLAY;
}

std::optional<std::string> renderer_of(EGLDisplay display) {
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        return std::nullopt;
    }
    // Any surface type: a context without a surface is enough where the
    // driver allows it.
    const EGLint config_attributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // The call also succeeds when no configuration matches, so the count has to be checked as
    // well.
    if (eglChooseConfig(display, config_attributes, &config, 1, &found) != EGL_TRUE || found == 0) {
        return std::nullopt;
    }
    const EGLint context_attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes);
    if (context == EGL_NO_CONTEXT) {
        return std::nullopt;
    }
    const EGLint surface_attributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    // This may fail, since the configuration was chosen for any surface type. The surface is then
    // EGL_NO_SURFACE, and eglMakeCurrent tries the context without one.
    EGLSurface surface = eglCreatePbufferSurface(display, config, surface_attributes);
    std::optional<std::string> renderer;
    if (eglMakeCurrent(display, surface, surface, context) == EGL_TRUE) {
        if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
            // Copies the text, because GL owns the string and the context is destroyed below.
            renderer = name;
        }
        // A context that is still current would only be marked for deletion by eglDestroyContext,
        // so it is released first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, surface);
    }
    eglDestroyContext(display, context);
    return renderer;
}

}  // namespace

std::optional<std::string> probe_gl_renderer() {
    EGLDisplay display = open_display();
    if (display == EGL_NO_DISPLAY) {
        return std::nullopt;
    }
    std::optional<std::string> renderer = renderer_of(display);
    eglTerminate(display);
    // Drops the EGL state kept for this thread, including the API bound in renderer_of.
    eglReleaseThread();
    return renderer;
}

}  // namespace brevantel::platform::gtk
