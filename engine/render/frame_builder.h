// FrameBuilder: gathers what the main camera sees into a RenderFrame — lighting from the
// environment and the lights, meshes outside the view culled, opaque meshes grouped into
// instanced batches by material and mesh, transparent ones and sprites sorted far to near,
// world text gathered into one batch of glyph quads per font atlas.
// Backend-independent, so that batching is tested and measured headless.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/render_frame.h"

namespace engine {

class Camera;
class MeshRenderer;
class SpriteRenderer;
class WorldText;
class GlyphAtlas;

// Whose view a frame shows and over what.
struct FrameView {
    const Camera* camera = nullptr;           // null: the main camera
    bool transparent = false;                 // no sky: what nothing covers stays clear (alpha 0)
    const FrameLighting* lighting = nullptr;  // null: the scene's lights and environment
};

class FrameBuilder {
public:
    // Fills frame for the camera drawing at this size [pixels, each > 0].
    RenderStats Build(glm::ivec2 size, RenderFrame& frame, const FrameView& view = {});

private:
    struct Entry {
        std::uint64_t materialId;
        std::uint64_t meshId;
        float depth;
        bool sunLit;
        const MeshRenderer* renderer;
    };
    struct SpriteEntry {
        int order;
        float depth;
        const SpriteRenderer* sprite;
    };

    void GatherMeshes(const Camera& camera, RenderFrame& frame, RenderStats& stats);
    void AddBatches(std::vector<Entry>& from, std::vector<DrawBatch>& to, RenderFrame& frame) const;
    void GatherSprites(const Camera& camera, RenderFrame& frame);
    void GatherTexts(const Camera& camera, RenderFrame& frame, RenderStats& stats);

    std::vector<Entry> opaque;
    std::vector<Entry> transparent;
    std::vector<Entry> decals;
    struct TextEntry {
        const GlyphAtlas* atlas;
        float opacity;  // fades out where the text gets too small to read
        WorldText* text;
    };
    std::vector<SpriteEntry> sprites;
    std::vector<TextEntry> texts;
};

// Fills the lighting of a frame seen from this point.
void GatherLighting(const glm::vec3& eye, FrameLighting& lighting);

}  // namespace engine
