/*
 * Stands in for a drawing backend: reports the screen's size, counts draw calls and returns an
 * empty image.
 */
#include "engine/render/null_backend.h"

#include "engine/render/screen.h"

namespace engine {

glm::ivec2 NullBackend::SurfaceSize() const {
    return {Screen::Width(), Screen::Height()};
}

int NullBackend::CountDrawCalls(const RenderFrame& frame) {
    if (!frame.hasCamera)
        return 0;
    // A frame with a sky, 3 opaque and 1 transparent batch, no sprites and 2 text batches counts
    // 7.
    return (frame.sky ? 1 : 0) + int(frame.opaque.size() + frame.transparent.size() +
                                     frame.sprites.size() + frame.textBatches.size());
}

int NullBackend::Draw(const RenderFrame& frame) {
    return CountDrawCalls(frame);
}

Image NullBackend::DrawToImage(const RenderFrame& /*frame*/) {
    return {};
}

}  // namespace engine
