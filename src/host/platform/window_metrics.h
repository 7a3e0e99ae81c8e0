#pragma once

#include <cstdint>

namespace halora::host {

// Logical window metrics and their conversion to physical pixels at a monitor's DPI.
struct WindowMetrics {
    static constexpr int originX = 10;
    static constexpr int originY = 10;
    static constexpr int width = 1280;
    static constexpr int height = 800;
    static constexpr int minimumWidth = 400;
    static constexpr int minimumHeight = 640;

    // Logical pixels times dpi / 96, truncated to whole pixels.
    static constexpr int toPhysical(int logical, std::uint32_t dpi) {
        return static_cast<int>(static_cast<double>(logical) * dpi / 96.0);
    }
};

static_assert(WindowMetrics::toPhysical(10, 144) == 15);
static_assert(WindowMetrics::toPhysical(1280, 144) == 1920);
static_assert(WindowMetrics::toPhysical(400, 144) == 600);

}  // namespace halora::host
