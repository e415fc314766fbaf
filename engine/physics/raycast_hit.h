// RaycastHit: what a ray met — the collider, where, at which distance and the surface
// normal there. The collider pointer is valid for the call that returned it; keep a
// Ref<Collider> to hold on to it longer.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // never null in a returned hit
    glm::vec3 point{0.0f};         // world position [m]
    glm::vec3 normal{0.0f};        // unit surface normal, facing the ray's origin side
    float distance = 0.0f;         // from the ray's origin along its direction [m]
};

}  // namespace engine
