// NullBackend: headless drawing. It draws nothing; asked to accept frames (benchmarks,
// tests) it counts the draw calls a GL backend would make for them.
#pragma once

#include "engine/render/render_backend.h"

namespace engine {

class NullBackend : public RenderBackend {
public:
    explicit NullBackend(bool acceptFrames = false) : acceptFrames(acceptFrames) {}

    bool Draws() const override { return acceptFrames; }
    // The screen's size (headless it stays what was set).
    glm::ivec2 SurfaceSize() const override;
    int Draw(const RenderFrame& frame) override;
    Image DrawToImage(const RenderFrame& frame) override;

    // Draw calls of a frame as the GL backend makes them: sky, batches, sprites, text.
    static int CountDrawCalls(const RenderFrame& frame);

private:
    bool acceptFrames;
};

}  // namespace engine
