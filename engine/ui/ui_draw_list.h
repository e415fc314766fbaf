// UiDrawList: everything the interface draws in one frame, as quads in drawing order,
// grouped into batches that share the textures they sample, one pass per canvas. It
// is plain data, built headless (see ui_draw_list_builder.h) and drawn by UiRenderer.
// Coordinates are canvas units (origin bottom-left, +y up) of the quad's canvas.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/ui_rect.h"

namespace engine {

class GlyphAtlas;
class Texture;

// How much of a quad shows (an image's fill amount).
struct UiFill {
    enum class Method : std::uint8_t { None, Horizontal, Vertical, Radial360 };
    // Where the filled part starts: Left/Right for horizontal, Bottom/Top for vertical,
    // any of the four edges' middles for radial.
    enum class Origin : std::uint8_t { Left, Right, Bottom, Top };

    Method method = Method::None;
    Origin origin = Origin::Left;
    float amount = 1.0f;    // [0..1]
    bool clockwise = true;  // radial only
};

struct UiQuad {
    enum class Source : std::uint8_t { Solid, Atlas, Texture };

    UiRect rect;            // [canvas units]
    glm::vec2 uvMin{0.0f};  // Atlas: texels from the top-left; Texture: 0..1 from the top-left
    glm::vec2 uvMax{0.0f};
    glm::vec4 color{1.0f};      // RGBA [0..1], not premultiplied
    UiRect clip;                // what is outside is not drawn [canvas units]
    float cornerRadius = 0.0f;  // rounded corners [canvas units]
    float borderWidth = 0.0f;   // > 0: only a band this wide inside the edge (rings, outlines)
    UiFill fill;
    Source source = Source::Solid;
};

class UiDrawList {
public:
    struct Pass {
        bool worldSpace = false;
        glm::vec2 canvasSize{0.0f};     // [canvas units]
        float scaleFactor = 1.0f;       // screen pixels per canvas unit (screen space)
        glm::mat4 canvasToWorld{1.0f};  // world space
    };
    struct Batch {
        int pass = 0;
        GlyphAtlas* atlas = nullptr;  // for Atlas quads; the renderer uploads it when dirty
        std::shared_ptr<const Texture> texture;  // for Texture quads
        int firstQuad = 0;
        int quadCount = 0;
    };

    void Clear();
    // Later quads go to a new canvas pass.
    void BeginPass(const Pass& pass);
    // Adds a quad to the current pass (one is begun if none was). Quads that are fully
    // clipped or transparent are left out.
    void AddQuad(const UiQuad& quad, GlyphAtlas* atlas = nullptr,
                 const std::shared_ptr<const Texture>& texture = nullptr);

    const std::vector<Pass>& Passes() const { return passes; }
    const std::vector<Batch>& Batches() const { return batches; }
    const std::vector<UiQuad>& Quads() const { return quads; }

private:
    bool Fits(const Batch& batch, const UiQuad& quad, const GlyphAtlas* atlas,
              const Texture* texture) const;

    std::vector<Pass> passes;
    std::vector<Batch> batches;
    std::vector<UiQuad> quads;
};

}  // namespace engine
