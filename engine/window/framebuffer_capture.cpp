/*
 * Copies the bound read framebuffer into an RGBA image and flips it in place, so that row 0 is the
 * top.
 */
#include "engine/window/framebuffer_capture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

Image ReadFramebuffer(const int width, const int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());

    // GL counts rows from the bottom.
    const std::size_t rowBytes = std::size_t(width) * 4;
    // With height 5, rows 0 and 4 trade places, then 1 and 3; the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        auto top = image.pixels.begin() + std::ptrdiff_t(y * rowBytes);
        auto bottom = image.pixels.begin() + std::ptrdiff_t((height - 1 - y) * rowBytes);
        std::swap_ranges(top, top + std::ptrdiff_t(rowBytes), bottom);
    }
    return image;
}

}  // namespace engine
