// CreatePictureBackend: the GL backend of the picture programs. It draws the pictures a test
// asks for (Renderer::RenderToImage) but not the frames the loop runs between them into the
// window, unless told to for a frame the test shoots from the window itself: nobody sees the
// others, and on the software renderer each frame of the full-size store costs a tenth of a
// second. Header only, for programs that link GL.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/gl_backend.h"
#include "engine/render/render_backend.h"

namespace testing_support {

class PictureBackend final : public engine::RenderBackend {
public:
    explicit PictureBackend(std::unique_ptr<engine::RenderBackend> drawing)
        : drawing(std::move(drawing)) {}

    bool Draws() const override { return drawing->Draws(); }
    glm::ivec2 SurfaceSize() const override { return drawing->SurfaceSize(); }
    int Draw(const engine::RenderFrame& frame) override {
        return drawsFrames ? drawing->Draw(frame) : 0;
    }
    engine::Image DrawToImage(const engine::RenderFrame& frame) override {
        return drawing->DrawToImage(frame);
    }

    // Whether the loop's frames are drawn into the window too (off at first).
    void DrawFrames(const bool draws) { drawsFrames = draws; }

private:
    std::unique_ptr<engine::RenderBackend> drawing;
    bool drawsFrames = false;
};

struct PictureBackendResult {
    std::unique_ptr<engine::RenderBackend> backend;  // null on failure
    std::string error;
};

inline PictureBackendResult CreatePictureBackend(std::function<glm::ivec2()> surfaceSize) {
    engine::GlBackendResult created = engine::GlBackend::Create(std::move(surfaceSize));
    if (!created.backend)
        return {nullptr, created.error};
    return {std::make_unique<PictureBackend>(std::move(created.backend)), {}};
}

}  // namespace testing_support
