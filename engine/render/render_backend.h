// RenderBackend: what draws a RenderFrame — the GL backend in a window, the null backend
// headless. The renderer never asks which one it has.
#pragma once

#include <glm/vec2.hpp>

#include "engine/platform/image.h"
#include "engine/render/render_frame.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Whether frames are wanted at all; when not, the renderer skips gathering them.
    virtual bool Draws() const = 0;
    // The size of the picture Draw makes [pixels].
    virtual glm::ivec2 SurfaceSize() const = 0;
    // Draws the frame to the surface. Returns the draw calls made.
    virtual int Draw(const RenderFrame& frame) = 0;
    // Draws the frame into a picture of frame.size instead (empty when nothing is drawn).
    virtual Image DrawToImage(const RenderFrame& frame) = 0;
};

}  // namespace engine
