/*
 * Turns the registry's lights, mesh renderers, sprites and texts into the lists of a RenderFrame.
 * Build clears the frame, then sets view, projection, eye position and lighting before the three
 * gathering passes, which read them. Each pass filters by the camera's layers, collects entries in
 * a scratch list the builder keeps between frames, sorts them and only then writes to the frame.
 * Sorting matters twice: batches form only from neighbours, and transparent meshes must come out
 * far to near. Meshes share one instance array and texts one vertex array, into which batches
 * point by first index and count.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <array>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/sky.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"

namespace engine {
namespace {

// The six planes of a view volume, pointing inwards (Gribb and Hartmann).
using Frustum = std::array<glm::vec4, 6>;

Frustum FrustumOf(const glm::mat4& viewProjection) {
    // GLM stores columns, so the transpose makes m[i] the i-th row. A point is inside when -w <= x
    // <= w, and likewise for y and z; each half of that is one plane, such as row 3 plus row 0 for
    // the left side. The planes are not normalised, so only the sign of a distance to them means
    // anything.
    const glm::mat4 m = glm::transpose(viewProjection);
    return {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

bool IsVisible(const Frustum& frustum, const Bounds& bounds) {
    for (const glm::vec4& plane : frustum) {
        const glm::vec3 normal(plane);
        const float distance = glm::dot(normal, bounds.center) + plane.w;
        // How far the box extends towards the plane's inner side, in the same unnormalised scale
        // as distance. With distance -3 a reach of 2 leaves the box wholly outside, while a reach
        // of 4 keeps it. A box beyond a corner of the view may pass all six planes; that costs a
        // draw but drops nothing visible.
        const float reach = glm::dot(glm::abs(normal), bounds.extents);
        if (distance + reach < 0.0f)
            return false;
    }
    return true;
}

bool OnLayer(const std::uint32_t mask, const SceneObject& object) {
    // Layer() must be below 32 for the shift to be defined. A mask of 5 (bits 0 and 2) shows
    // layers 0 and 2.
    return (mask >> object.Layer()) & 1u;
}

// The sun named in the render settings comes first, if it is active and directional; otherwise the
// first directional light registered stands in. Null when there is neither.
const Light* FindSun() {
    const Light* sun = RenderSettings::Sun();
    if (sun && sun->IsActiveAndEnabled() && sun->Type() == LightType::Directional)
        return sun;
    for (const Light* light : RenderRegistry::Instance().lights.Items()) {
        if (light->Type() == LightType::Directional)
            return light;
    }
    return nullptr;
}

void GatherPointLights(const glm::vec3& eye, FrameLighting& lighting) {
    for (const Light* light : RenderRegistry::Instance().lights.Items()) {
        if (light->Type() != LightType::Point || light->CullingMask() == 0)
            continue;
        const glm::vec3 color = glm::vec3(light->Color()) * light->Intensity();
        lighting.pointLights.push_back({light->GetTransform().Position(), light->Range(), color});
    }
    // The lamps whose light comes nearest to the eye matter most.
    const auto reach = [&eye](const PointLightData& light) {
        // Distance from the eye to the edge of the light's range, negative inside it. A lamp 10 m
        // away with range 8 gives 2 and goes ahead of one 5 m away with range 1, which gives 4.
        return glm::length(light.position - eye) - light.range;
    };
    std::sort(
        lighting.pointLights.begin(), lighting.pointLights.end(),
        [&reach](const PointLightData& a, const PointLightData& b) { return reach(a) < reach(b); });
    // Cut only after sorting, so that the lamps left out are those whose light ends farthest from
    // the eye.
    if (lighting.pointLights.size() > RenderFrame::MaxPointLights) {
        lighting.pointLights.resize(RenderFrame::MaxPointLights);
    }
}

}  // namespace

void RenderFrame::Clear() {
    hasCamera = false;
    // The other lighting values stay as they were; Build overwrites them once it has a camera.
    lighting.pointLights.clear();
    instances.clear();
    opaque.clear();
    transparent.clear();
    sprites.clear();
    textVertices.clear();
    textBatches.clear();
    sky = true;
    clearColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void GatherLighting(const glm::vec3& eye, FrameLighting& lighting) {
    const Light* sun = FindSun();
    // Only the sun named in the settings drives the sky and is dimmed by its elevation. A
    // directional light standing in for it keeps its full colour under the fixed sky.
    const bool isEnvironmentSun = sun != nullptr && sun == RenderSettings::Sun();
    const glm::vec3 direction =
        sun ? sun->GetTransform().Forward() : glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f));
    // Without a sun of the environment the sky stays at a fine afternoon.
    const SkyColors sky = SkyForSunElevation(isEnvironmentSun ? SunElevation(direction) : 50.0f);

    lighting.sunDirection = direction;
    lighting.sunColor =
        sun ? glm::vec3(sun->Color()) * sun->Intensity() * (isEnvironmentSun ? sky.sunlight : 1.0f)
            : glm::vec3(0.0f);
    // Without a sun the colour is black and the mask empty, so sunLit is false and no mesh counts
    // as sunlit; the default direction merely keeps the vector valid.
    lighting.sunMask = sun ? sun->CullingMask() : 0u;
    lighting.sunLit = glm::length(lighting.sunColor) > 0.0f;

    const glm::vec3 flat(RenderSettings::AmbientLight());
    const float intensity = RenderSettings::AmbientIntensity();
    // The sky's part is scaled by the intensity, the flat ambient light is added unscaled. At
    // intensity 0 the flat colour alone remains, the same from all sides.
    lighting.ambientSky = sky.ambientSky * intensity + flat;
    lighting.ambientEquator = sky.ambientEquator * intensity + flat;
    lighting.ambientGround = sky.ambientGround * intensity + flat;

    lighting.fog = RenderSettings::Fog();
    lighting.fogMode = RenderSettings::GetFogMode();
    lighting.fogColor = glm::vec3(RenderSettings::FogColor());
    lighting.fogDensity = RenderSettings::FogDensity();
    lighting.fogStart = RenderSettings::FogStartDistance();
    lighting.fogEnd = RenderSettings::FogEndDistance();

    lighting.skyZenith = sky.zenith;
    lighting.skyHorizon = sky.horizon;
    lighting.skyGround = sky.ground;
    lighting.sunTowards = -direction;
    lighting.sunDisc = sun ? sky.sunlight : 0.0f;

    // The caller may pass lighting that was filled before, and GatherPointLights appends.
    lighting.pointLights.clear();
    GatherPointLights(eye, lighting);
}

RenderStats FrameBuilder::Build(const glm::ivec2 size, RenderFrame& frame, const FrameView& shot) {
    frame.Clear();
    frame.size = size;
    // Must follow Clear, which turns the sky back on and sets an opaque clear colour.
    if (shot.transparent) {
        frame.sky = false;
        frame.clearColor = glm::vec4(0.0f);
    }
    RenderStats stats;
    const Camera* camera = shot.camera ? shot.camera : Camera::Main();
    // The frame then stays empty with hasCamera false, and the statistics keep their initial
    // values. The size check also keeps the aspect below from dividing by zero.
    if (camera == nullptr || size.x <= 0 || size.y <= 0)
        return stats;

    const CameraView view = camera->View();
    frame.hasCamera = true;
    frame.view = ViewMatrixOf(view);
    // The aspect comes from the size being drawn, not from the screen, so a picture of another
    // shape is not stretched.
    frame.projection = camera->ProjectionMatrix(float(size.x) / float(size.y));
    frame.cameraPosition = view.position;
    if (shot.lighting)
        frame.lighting = *shot.lighting;
    else
        GatherLighting(view.position, frame.lighting);

    // The gathering passes need the matrices, eye position and lighting set above: they cull by
    // the first, sort by distance to the second and split batches by the third.
    GatherMeshes(*camera, frame, stats);
    GatherSprites(*camera, frame);
    GatherTexts(*camera, frame, stats);
    stats.batches = int(frame.opaque.size() + frame.transparent.size());
    stats.sprites = int(frame.sprites.size());
    return stats;
}

void FrameBuilder::GatherMeshes(const Camera& camera, RenderFrame& frame, RenderStats& stats) {
    opaque.clear();
    transparent.clear();
    decals.clear();
    const Frustum frustum = FrustumOf(frame.projection * frame.view);
    // With an unlit sun the mask is empty, so the sunlit flag is false throughout and does not
    // split batches for nothing.
    const std::uint32_t sunMask = frame.lighting.sunLit ? frame.lighting.sunMask : 0u;
    for (const MeshRenderer* renderer : RenderRegistry::Instance().meshRenderers.Items()) {
        const Mesh* mesh = renderer->mesh.get();
        const Material* material = renderer->material.get();
        if (mesh == nullptr || material == nullptr || mesh->Indices().empty())
            continue;
        const SceneObject& object = renderer->GetSceneObject();
        if (!OnLayer(camera.CullingMask(), object))
            continue;
        const Bounds bounds = renderer->WorldBounds();
        if (!IsVisible(frustum, bounds)) {
            ++stats.culled;
            continue;
        }
        // Measured from the eye to the centre of the box, not along the view direction; it decides
        // the order of the transparent meshes.
        const float depth = glm::length(bounds.center - frame.cameraPosition);
        // A material that reports IsSunlit gets the sun even on a layer the sun's mask leaves out.
        const bool sunlit =
            frame.lighting.sunLit && (OnLayer(sunMask, object) || material->IsSunlit());
        const Entry entry{material->Id(), mesh->Id(), depth, sunlit, renderer};
        if (!material->IsTransparent())
            opaque.push_back(entry);
        else
            (material->IsGroundDecal() ? decals : transparent).push_back(entry);
    }
    // AddBatches joins neighbours only, so equal material, mesh and lighting must end up side by
    // side. Depth plays no part in this order.
    const auto byBatch = [](const Entry& a, const Entry& b) {
        if (a.materialId != b.materialId)
            return a.materialId < b.materialId;
        if (a.meshId != b.meshId)
            return a.meshId < b.meshId;
        return a.sunLit < b.sunLit;
    };
    std::sort(opaque.begin(), opaque.end(), byBatch);
    std::sort(decals.begin(), decals.end(), byBatch);
    // Far to near, so that nearer surfaces blend over farther ones. Equal meshes share a batch
    // here only when they happen to be next to each other in depth.
    std::sort(transparent.begin(), transparent.end(),
              [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    AddBatches(opaque, frame.opaque, frame);
    // Ground decals go into the transparent list first, so the other transparent meshes come after
    // them whatever their depth.
    AddBatches(decals, frame.transparent, frame);
    AddBatches(transparent, frame.transparent, frame);
    stats.instances = int(opaque.size() + decals.size() + transparent.size());
}

// Neighbours with the same material, mesh and lighting share one instanced draw.
void FrameBuilder::AddBatches(std::vector<Entry>& from, std::vector<DrawBatch>& to,
                              RenderFrame& frame) const {
    // A batch names its matrices by first index and count, so they must lie in one unbroken run:
    // it is opened at the current end of the instance array and grows with each entry that joins.
    // Two entries of one kind followed by one of another, starting from an empty array, give a
    // batch at 0 with 2 instances and one at 2 with 1.
    for (const Entry& entry : from) {
        const bool joins = !to.empty() && to.back().material->Id() == entry.materialId &&
                           to.back().mesh->Id() == entry.meshId && to.back().sunLit == entry.sunLit;
        if (!joins) {
            // These are plain pointers that own nothing, so mesh and material must outlive the use
            // of the frame.
            to.push_back({entry.renderer->mesh.get(), entry.renderer->material.get(),
                          static_cast<std::uint32_t>(frame.instances.size()), 0, entry.sunLit});
        }
        frame.instances.push_back(entry.renderer->GetTransform().LocalToWorldMatrix());
        ++to.back().instanceCount;
    }
}

void FrameBuilder::GatherSprites(const Camera& camera, RenderFrame& frame) {
    sprites.clear();
    // Sprites are filtered by layer alone; those outside the view are not culled and still count
    // in the statistics.
    for (const SpriteRenderer* sprite : RenderRegistry::Instance().spriteRenderers.Items()) {
        if (!OnLayer(camera.CullingMask(), sprite->GetSceneObject()))
            continue;
        const float depth = glm::length(sprite->GetTransform().Position() - frame.cameraPosition);
        sprites.push_back({sprite->SortingOrder(), depth, sprite});
    }
    std::sort(sprites.begin(), sprites.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
        // The sorting order comes before distance: a sprite of order 1 is drawn after one of order
        // 0 even if it lies farther away. Within one order, far goes before near.
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });
    for (const SpriteEntry& entry : sprites) {
        const SpriteRenderer& sprite = *entry.sprite;
        // The size is applied on the local side, before the object's own scale, rotation and
        // position, so it stretches the sprite along its own axes.
        const glm::mat4 model =
            glm::scale(sprite.GetTransform().LocalToWorldMatrix(), glm::vec3(sprite.Size(), 1.0f));
        frame.sprites.push_back({sprite.Sprite().get(), sprite.Color(), model});
    }
}

namespace {

// How tall an em of the text shows on screen [px].
float EmPixels(WorldText& text, const RenderFrame& frame, const float depth) {
    const glm::mat4& model = text.GetTransform().LocalToWorldMatrix();
    const float em = text.ShownFontSize() * glm::length(glm::vec3(model[1]));
    // projection[1][1] is 1 / tan(fov / 2), so the product over depth is the height in clip units,
    // of which 2 span the screen; hence half the pixel height. At 90 degrees and 1080 pixels, an
    // em of 0.5 m seen from 10 m is 0.5 * 1 * 540 / 10 = 27 pixels. The floor on depth avoids
    // dividing by zero at the eye.
    return em * frame.projection[1][1] * float(frame.size.y) * 0.5f / std::max(depth, 1e-3f);
}

std::array<std::uint8_t, 4> ToBytes(const glm::vec4& color) {
    // Clamping keeps the conversion to bytes in range, and the added half rounds instead of
    // cutting off: 0.5 becomes 128.
    const glm::vec4 scaled = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {std::uint8_t(scaled.r), std::uint8_t(scaled.g), std::uint8_t(scaled.b),
            std::uint8_t(scaled.a)};
}

// Quads reach a texel and a half past their glyph, so that a thin stroke seen small (a
// hyphen) still covers a pixel centre; sampling stays within the glyph and the empty texels
// the atlas keeps around it.
void AppendGlyphs(WorldText& text, const GlyphAtlas& atlas, const float opacity,
                  std::vector<TextVertex>& vertices) {
    constexpr float margin = 1.5f;  // [texels]
    const glm::mat4& model = text.GetTransform().LocalToWorldMatrix();
    const glm::vec3 origin(model[3]);
    const glm::vec3 right(model[0]);
    const glm::vec3 up(model[1]);
    const glm::vec2 texel = 1.0f / glm::vec2(float(atlas.Width()), float(atlas.Height()));
    // The model matrix is applied here on the CPU, so texts with different transforms can share
    // one batch.
    for (const WorldGlyph& glyph : text.Glyphs()) {
        const GlyphAtlas::Rect& rect = glyph.atlasRect;
        const glm::vec2 low(float(rect.x), float(rect.y));
        const glm::vec2 high(float(rect.x + rect.width), float(rect.y + rect.height));
        // Metres a texel stands for, along each side.
        const glm::vec2 reach = (glyph.max - glyph.min) / (high - low) * margin;
        // Quad and texture window grow by the same 1.5 texels, so the glyph itself keeps its size
        // and place. A glyph 20 texels and 0.4 m wide has 0.02 m to a texel and gains 0.03 m on
        // each side.
        const glm::vec2 min = glyph.min - reach;
        const glm::vec2 max = glyph.max + reach;
        const glm::vec2 uvMin = (low - margin) * texel;
        const glm::vec2 uvMax = (high + margin) * texel;
        // Texel centres lie at halves, so these limits are the centres of the first texels outside
        // the glyph: for one from 10 to 30 they are 9.5 and 30.5, before scaling to 0..1.
        const glm::vec4 clamp((low - 0.5f) * texel, (high + 0.5f) * texel);
        const auto color = ToBytes(glyph.color * glm::vec4(1.0f, 1.0f, 1.0f, opacity));
        // Each glyph adds exactly four vertices, clockwise from the top left. GatherTexts relies
        // on that when it divides vertex counts by 4.
        const auto corner = [&](const float x, const float y, const glm::vec2 uv) {
            vertices.push_back({origin + right * x + up * y, uv, clamp, color});
        };
        // Atlas rows run downwards, so the top edge samples uvMin.y.
        corner(min.x, max.y, uvMin);
        corner(max.x, max.y, {uvMax.x, uvMin.y});
        corner(max.x, min.y, uvMax);
        corner(min.x, min.y, {uvMin.x, uvMax.y});
    }
}

}  // namespace

// Below about three pixels an em the letters are a smudge; they fade out before that.
void FrameBuilder::GatherTexts(const Camera& camera, RenderFrame& frame, RenderStats& stats) {
    // Opacity climbs from 0 at an em of 2.5 pixels to 1 at 2.5 + 1.5 = 4; an em of 3 pixels gives
    // a third.
    constexpr float hiddenBelow = 2.5f;  // em [px]
    constexpr float fadeOver = 1.5f;
    texts.clear();
    const Frustum frustum = FrustumOf(frame.projection * frame.view);
    for (WorldText* text : RenderRegistry::Instance().worldTexts.Items()) {
        if (!OnLayer(camera.CullingMask(), text->GetSceneObject()))
            continue;
        const Font* font = text->ResolvedFont().get();
        if (font == nullptr || text->Glyphs().empty())
            continue;
        const Bounds bounds = text->WorldBounds();
        if (!IsVisible(frustum, bounds))
            continue;
        const float depth = glm::length(bounds.center - frame.cameraPosition);
        const float opacity =
            std::clamp((EmPixels(*text, frame, depth) - hiddenBelow) / fadeOver, 0.0f, 1.0f);
        // Fully faded texts are dropped before any vertices are built, and they do not count in
        // the statistics.
        if (opacity > 0.0f)
            texts.push_back({&font->Atlas(), opacity, text});
    }
    // Brings texts of one atlas together so that the loop below opens a single batch for each. The
    // order of the addresses has no other meaning.
    std::sort(texts.begin(), texts.end(),
              [](const TextEntry& a, const TextEntry& b) { return a.atlas < b.atlas; });
    for (const TextEntry& entry : texts) {
        if (frame.textBatches.empty() || frame.textBatches.back().atlas != entry.atlas) {
            // The first quad is noted before the glyphs are appended, the count worked out after.
            // With 30 quads present, a text of 5 glyphs gives first 30 and count 5; another of 7
            // from the same atlas raises the count to 12.
            frame.textBatches.push_back(
                {entry.atlas, std::uint32_t(frame.textVertices.size() / 4), 0});
        }
        AppendGlyphs(*entry.text, *entry.atlas, entry.opacity, frame.textVertices);
        frame.textBatches.back().quadCount =
            std::uint32_t(frame.textVertices.size() / 4) - frame.textBatches.back().firstQuad;
    }
    stats.texts = int(texts.size());
    stats.textGlyphs = int(frame.textVertices.size() / 4);
}

}  // namespace engine
