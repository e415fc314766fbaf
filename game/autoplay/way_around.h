// WayAround: a way round what the navigation surface does not know of — boxes lying on the
// floor, a piece of furniture just put down — found on a small grid of the floor around
// the player from the physics world, the way a person looks for a gap.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace game {

// The corners of a walk from `at` to the free spot within `reach` of it that comes
// nearest to `toward`, for a body `radius` wide standing on the floor [m]; `self` (the
// walker's own collider) stands in nobody's way. Empty when no spot is nearer `toward` by
// at least a step than `at` is. Costs a few hundred box queries: for a walk that is
// blocked, not for every frame.
std::vector<glm::vec3> FindWayAround(const glm::vec3& at, const glm::vec3& toward,
                                     const engine::SceneObject& self, float radius = 0.3f,
                                     float reach = 3.0f);

}  // namespace game
