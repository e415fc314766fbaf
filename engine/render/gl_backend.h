// GlBackend: draws frames with OpenGL 3.3 core (keeping to the GLES 3.0 subset) into the
// current context's window, or into an offscreen picture. One instanced draw per batch;
// all instance matrices of a frame go up in one buffer.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {

class GlBackend;

struct GlBackendResult {
    std::unique_ptr<GlBackend> backend;  // null on failure
    std::string error;                   // why, for the log
};

class GlBackend : public RenderBackend {
public:
    // Needs a current GL 3.3 context (Window::Open makes one). surfaceSize tells the size
    // of the window's drawable [pixels].
    [[nodiscard]] static GlBackendResult Create(std::function<glm::ivec2()> surfaceSize);
    ~GlBackend() override;

    bool Draws() const override { return true; }
    glm::ivec2 SurfaceSize() const override;
    int Draw(const RenderFrame& frame) override;
    Image DrawToImage(const RenderFrame& frame) override;

private:
    struct Impl;
    explicit GlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
