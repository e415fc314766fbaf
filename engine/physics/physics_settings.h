// PhysicsSettings: the project-wide choices of the physics world.
//
// queriesHitTriggers: whether ray casts and overlap queries see trigger volumes. On by
// default: the player's and customers' rays aim at volumes the designer may well make
// triggers (a shelf's front, a blocker in a wall, the cash in a customer's hand), and a
// box must not be thrown from inside a trigger volume such as the trash can's lid. The
// character controller and the navigation build never take triggers, whatever this says.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct PhysicsSettings {
    bool queriesHitTriggers = true;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // [m/s²]
};

}  // namespace engine
