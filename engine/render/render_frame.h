// RenderFrame: everything one frame draws, gathered by the FrameBuilder and handed to a
// backend as plain data: the view, the lighting, and the draws sorted into batches of
// identical mesh and material whose per-instance matrices sit in one array. Pointers are
// valid for the draw call only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/render_settings.h"

namespace engine {

class Mesh;
class Material;
class Texture;
class GlyphAtlas;

struct PointLightData {
    glm::vec3 position{0.0f};
    float range = 10.0f;
    glm::vec3 color{1.0f};  // colour times intensity
};

struct FrameLighting {
    bool sunLit = false;  // a sun shines: on its layers and on sunlit materials
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // where the sunlight travels (unit)
    glm::vec3 sunColor{0.0f};                   // colour times intensity times daylight
    std::uint32_t sunMask = 0;                  // layers the sun lights
    glm::vec3 ambientSky{0.5f};
    glm::vec3 ambientEquator{0.4f};
    glm::vec3 ambientGround{0.3f};
    std::vector<PointLightData> pointLights;  // nearest first [at most MaxPointLights]

    bool fog = false;
    FogMode fogMode = FogMode::Exponential;
    glm::vec3 fogColor{0.6f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;

    glm::vec3 skyZenith{0.3f, 0.5f, 0.9f};
    glm::vec3 skyHorizon{0.7f, 0.8f, 1.0f};
    glm::vec3 skyGround{0.4f};
    glm::vec3 sunTowards{0.0f, 1.0f, 0.0f};  // from the eye towards the sun disc (unit)
    float sunDisc = 0.0f;                    // how bright the disc shows [0..1]
};

// Draws of one mesh with one material: instances [first, first + count) of the frame's array.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    bool sunLit = true;  // the instances are on layers the sun reaches
};

struct SpriteDraw {
    const Texture* texture = nullptr;  // null: plain colour
    glm::vec4 color{1.0f};
    glm::mat4 model{1.0f};  // includes the sprite's size
};

// A corner of a world-text glyph, ready for the GPU.
struct TextVertex {
    glm::vec3 position{0.0f};             // world [m]
    glm::vec2 uv{0.0f};                   // in the atlas [0..1]
    glm::vec4 uvClamp{0.0f};              // where sampling stays (min u, v, max u, v)
    std::array<std::uint8_t, 4> color{};  // RGBA
};

// World-text glyphs of one atlas: quads [first, first + count) of the frame's text quads.
struct TextBatch {
    const GlyphAtlas* atlas = nullptr;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

struct RenderFrame {
    static constexpr int MaxPointLights = 8;

    glm::ivec2 size{0};  // pixels drawn
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    FrameLighting lighting;
    std::vector<glm::mat4> instances;
    std::vector<DrawBatch> opaque;       // by material, then mesh
    std::vector<DrawBatch> transparent;  // far to near
    std::vector<SpriteDraw> sprites;     // in drawing order
    std::vector<TextVertex>
        textVertices;  // four a glyph: top-left, top-right, bottom-right, bottom-left
    std::vector<TextBatch> textBatches;
    bool sky = true;  // false: the background stays clearColor
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    void Clear();
};

// What drawing a frame cost.
struct RenderStats {
    int drawCalls = 0;
    int batches = 0;    // opaque and transparent
    int instances = 0;  // meshes drawn
    int culled = 0;     // meshes outside the view
    int sprites = 0;
    int texts = 0;  // world texts drawn
    int textGlyphs = 0;
};

}  // namespace engine
