// Orientation: a world rotation in a save record, the quaternion's X, Y, Z and W in single
// precision — what the engine's rotation becomes when saved, and is made from at load.
#pragma once

#include <glm/ext/quaternion_float.hpp>

namespace game {

struct Orientation {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 0.0f;

    Orientation() = default;
    Orientation(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
    // Copies the four components exactly (not normalised).
    explicit Orientation(const glm::quat& rotation);
    // The same four components, exactly.
    glm::quat ToQuaternion() const;
};

}  // namespace game
