// Writes an Image as a PNG file (8-bit RGB or RGBA, deflate-compressed) for screenshots.
#pragma once

#include <string>

#include "engine/platform/image.h"

namespace engine {

struct PngWriteResult {
    bool ok = false;
    std::string error;  // why it failed, for the log; empty when ok
    explicit operator bool() const { return ok; }
};

// Writes the image to path; a file that could not be written completely is removed.
// keepAlpha false drops the alpha channel (screenshots are opaque).
[[nodiscard]] PngWriteResult WritePng(const std::string& path, const Image& image,
                                      bool keepAlpha = false);

}  // namespace engine
