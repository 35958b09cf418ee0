// Views of the data the build embeds into the program's read-only section.

#include <array>
#include <cstdint>

#include "brevantel/config/page_scripts.h"
#include "brevantel/config/window_icon.h"

// Declares the start and end symbols of one embedded block. C linkage keeps the names unmangled,
// so BREVANTEL_EMBEDDED(page_script_fs) refers to exactly brevantel_page_script_fs and
// brevantel_page_script_fs_end.
#define BREVANTEL_EMBEDDED(symbol)                      \
    extern "C" const std::uint8_t brevantel_##symbol[]; \
    extern "C" const std::uint8_t brevantel_##symbol##_end[];

BREVANTEL_EMBEDDED(window_icon_rgba)
BREVANTEL_EMBEDDED(page_script_dialog)
BREVANTEL_EMBEDDED(page_script_fs)
BREVANTEL_EMBEDDED(page_script_shell)
BREVANTEL_EMBEDDED(page_script_sql)
BREVANTEL_EMBEDDED(page_script_store)

namespace brevantel::config {
namespace {

// The end symbol stands one past the last byte, so the length is a plain pointer difference and
// the text needs no terminating zero.
std::string_view text_between(const std::uint8_t* begin, const std::uint8_t* end) {
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

// Takes the label and both symbols from one word, which keeps them in step: BREVANTEL_SCRIPT(fs)
// pairs "fs" with the bytes of page_script_fs.
#define BREVANTEL_SCRIPT(service)                                                                \
    ServicePageScript {                                                                          \
#service,                                                                                \
            text_between(brevantel_page_script_##service, brevantel_page_script_##service##_end) \
    }

}  // namespace

std::span<const ServicePageScript> service_page_scripts() {
    // Static storage is required because the returned span points into this array.
    static const std::array<ServicePageScript, 5> scripts = {
        BREVANTEL_SCRIPT(dialog), BREVANTEL_SCRIPT(fs), BREVANTEL_SCRIPT(shell),
        BREVANTEL_SCRIPT(sql), BREVANTEL_SCRIPT(store)};
    return scripts;
}

WindowIcon default_window_icon() {
    // The build checks the decoded size; this only ties the two together.
    const std::size_t size =
        static_cast<std::size_t>(brevantel_window_icon_rgba_end - brevantel_window_icon_rgba);
    return {std::span<const std::uint8_t>(brevantel_window_icon_rgba, size), kWindowIconSide,
            kWindowIconSide};
}

}  // namespace brevantel::config
