/*
 * Checks how the renderer name reported by the graphics driver and the choice in the window record
 * together decide between GPU and CPU drawing. is_software_renderer judges the name alone;
 * choose_render_path adds the record's choice and also takes an absent name.
 */
#include "brevantel/platform/gtk/render_path.h"

#include <gtest/gtest.h>

namespace brevantel::platform::gtk {
namespace {

using config::RenderingChoice;

// The name has to be searched as a whole, since zink mentions llvmpipe only in its middle. Looking
// for "LLVM" would be too wide: the Radeon driver names it too and is real hardware.
TEST(RenderPath, SoftwareRenderersAreKnownByTheirNames) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
        {"virgl (Intel(R) UHD Graphics)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_software_renderer(c.renderer), c.software) << c.renderer;
    }
}

// With the automatic choice, a software renderer and an absent name both lead to the CPU. The
// reason has to quote the renderer, so that a log can explain the choice.
TEST(RenderPath, AutomaticKeepsTheGpuOnlyForARealDriver) {
    EXPECT_TRUE(
        choose_render_path(RenderingChoice::automatic, "Mesa Intel(R) UHD Graphics 620").gpu);
    RenderPath software =
        choose_render_path(RenderingChoice::automatic, "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_FALSE(software.gpu);
    EXPECT_NE(software.reason.find("llvmpipe"), std::string::npos) << software.reason;
    EXPECT_FALSE(choose_render_path(RenderingChoice::automatic, std::nullopt).gpu);
}

TEST(RenderPath, TheWindowRecordOverridesDetection) {
    EXPECT_TRUE(choose_render_path(RenderingChoice::gpu, "llvmpipe").gpu);
    EXPECT_TRUE(choose_render_path(RenderingChoice::gpu, std::nullopt).gpu);
    EXPECT_FALSE(choose_render_path(RenderingChoice::cpu, "NVIDIA GeForce GTX 1650/PCIe/SSE2").gpu);
}

}  // namespace
}  // namespace brevantel::platform::gtk
