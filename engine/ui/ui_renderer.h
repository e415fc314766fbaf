// UiRenderer: draws a UiDrawList with OpenGL 3.3 core (shaders within what OpenGL ES 3.0
// also has) into the bound framebuffer, over what is already there. Screen passes cover
// the viewport; world passes go through the camera's view-projection and are hidden by
// the scene in front of them (depth tested, not written). Rounded corners, bands, the
// radial fill and clipping are worked out per pixel, so a whole frame of widgets is a
// few draw calls. Glyph atlases are uploaded when they changed, pictures once. Needs a
// current GL context for its whole life and nothing of the game's own renderer.
#pragma once

#include <memory>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine {

class UiDrawList;
class UiRenderer;

struct [[nodiscard]] UiRendererCreateResult {
    std::unique_ptr<UiRenderer> renderer;
    std::string error;  // why not, for the log

    explicit operator bool() const { return renderer != nullptr; }
};

class UiRenderer {
public:
    // Compiles its shaders in the current GL context.
    static UiRendererCreateResult Create();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws every pass [viewport px: the framebuffer's size]. worldViewProjection takes
    // world points to clip space (the main camera's), for world-space canvases.
    void Draw(const UiDrawList& list, glm::ivec2 viewport,
              const glm::mat4& worldViewProjection = glm::mat4(1.0f));
    // Draw calls the last Draw made.
    int LastDrawCalls() const;

private:
    struct Impl;
    explicit UiRenderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};

}  // namespace engine
