// Icon studio: small square pictures of the game's own models for the interface — a
// product in the box panel, a listing in the order program. A model is drawn alone from a
// three-quarter view above its front (+z), in soft light, on a clear background, by the
// renderer's off-screen pictures; where nothing draws (headless), a sketch of the same view
// in the model's colours stands in, flat shaded by a small software rasteriser.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/platform/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace game {

// One mesh of a model where the model puts it.
struct IconPart {
    engine::MeshPtr mesh;
    engine::MaterialPtr material;
    glm::vec3 position{0.0f};  // of the mesh's origin, in the model's frame [m]
};

using IconModel = std::vector<IconPart>;

// The layer the studio's objects stand on while a picture is taken; the game uses none
// this high, so no other camera sees them and the studio's camera sees nothing else.
inline constexpr int iconStudioLayer = 31;

// The model drawn by the renderer into a size x size picture [8..1024 px], antialiased;
// empty when the renderer draws nothing (headless). The studio's objects are made in the
// scene, far below the store, and gone again before this returns.
engine::Image DrawIcon(engine::Renderer& renderer, engine::Scene& scene, const IconModel& model,
                       int size);
// The stand-in: the same view, flat shaded in the meshes' vertex and material colours.
engine::Image SketchIcon(const IconModel& model, int size);

}  // namespace game
