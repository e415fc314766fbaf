// Exact ray tests against the primitive volumes, in the volume's own frame (centred at
// the origin, capsule along one axis). Faster and sharper than a general convex cast,
// which matters when the player's and customers' rays run every frame. A ray that starts
// inside a volume does not hit it. Internal to the physics module.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

namespace engine::detail {

struct PrimitiveHit {
    float distance = 0.0f;   // along the unit direction [m]
    glm::vec3 normal{0.0f};  // unit outward normal at the hit
};

// direction must be unit length; maxDistance >= 0.
std::optional<PrimitiveHit> RayBox(const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance, const glm::vec3& halfExtents);
std::optional<PrimitiveHit> RaySphere(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, float radius);
// A capsule whose segment runs from -halfSegment to +halfSegment along axis [0 x, 1 y, 2 z].
std::optional<PrimitiveHit> RayCapsule(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance, float radius, float halfSegment,
                                       int axis);

}  // namespace engine::detail
