// Contact shadows: a soft dark patch on the floor under people, boxes and furniture, which
// sets them on the ground without the cost of shadow maps. Every patch is the same unit
// quad, scaled by its object, with one shared transparent material drawn as a ground
// decal, so all of them together cost one instanced draw.
#pragma once

#include <glm/vec2.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class SceneObject;
}

namespace game {

// The material of every contact shadow: black, unlit, fading out from the middle.
engine::MaterialPtr MakeContactShadowMaterial();

// The shared flat quad, 1 m square, centred on its origin, facing up.
const engine::MeshPtr& ContactShadowMesh();

// Adds the child "Contact Shadow" lying just above root's floor: footprint is the object's
// size on x and z [m, > 0]; the patch reaches a little past it (a fifth and 15 cm a side),
// where it shows. It has no collider: it changes nothing but the picture.
void AddContactShadow(engine::SceneObject& root, const engine::MaterialPtr& material,
                      glm::vec2 footprint);

}  // namespace game
