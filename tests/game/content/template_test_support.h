// What the template tests share: the designer's catalog built into a library once, a
// scene to instantiate into, and measuring what an instance shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/bounds.h"
#include "engine/scene/scene.h"
#include "game/content/template_library.h"

namespace game::testing {

// The designer's library, built once for the test program.
TemplateLibrary& DesignerLibrary();

// The box around every renderer of the object and its descendants, in world space; marks
// on the floor (contact shadows) left out.
engine::Bounds RenderedBounds(const engine::SceneObject& root);
// The box around one object's own renderer.
engine::Bounds OwnRenderedBounds(const engine::SceneObject& object);

// Every descendant's name, depth first.
std::vector<std::string> ChildNames(const engine::SceneObject& root);

// Lays count items of the product into a container as a shelf or box lays them out — a
// grid over the room's width and depth, stacked tightly from its floor — for pictures
// of stocked shelves and open boxes [room: width, height, depth of the container in m].
void FillContainer(engine::Scene& scene, engine::SceneObject& container, const glm::vec3& room,
                   const TemplateLibrary& library, std::int32_t productId, int count);

// Whether two boxes agree to within tolerance on every side [m].
bool SameBox(const engine::Bounds& a, const glm::vec3& min, const glm::vec3& max,
             float tolerance = 1e-4f);

}  // namespace game::testing
