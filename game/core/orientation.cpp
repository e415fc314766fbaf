/*
 * Copies rotations between engine and save record.
 */
#include "game/core/orientation.h"

namespace game {

Orientation::Orientation(const glm::quat& rotation)
    : X(rotation.x), Y(rotation.y), Z(rotation.z), W(rotation.w) {}

glm::quat Orientation::ToQuaternion() const {
    // Set by name, because glm's constructor takes w first by default.
    glm::quat rotation;
    rotation.x = X;
    rotation.y = Y;
    rotation.z = Z;
    rotation.w = W;
    return rotation;
}

}  // namespace game
