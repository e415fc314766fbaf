// Contact: the first touch of two colliders when at least one of them belongs to a
// simulated (non-kinematic) rigid body, as Component::OnContact receives it. The
// pointers are valid for the duration of the call.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct Contact {
    Collider* thisCollider = nullptr;  // the receiver's collider
    Collider* other = nullptr;         // the collider it touched
    glm::vec3 point{0.0f};             // world position of the deepest contact point [m]
    glm::vec3 normal{0.0f};            // unit normal at the point, pointing from other into this
    // Velocity of this collider's point minus the other's, just before they met [m/s].
    glm::vec3 relativeVelocity{0.0f};
    float relativeSpeed = 0.0f;  // length of relativeVelocity [m/s]
};

}  // namespace engine
