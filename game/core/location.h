// Location: a world position in a save record, X, Y and Z in single precision — what
// the engine's vector becomes when saved, and is made from again at load.
#pragma once

#include <glm/vec3.hpp>

namespace game {

struct Location {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    Location() = default;
    Location(float x, float y, float z) : X(x), Y(y), Z(z) {}
    // Copies the three components exactly.
    explicit Location(const glm::vec3& position);
    // The same three components, exactly.
    glm::vec3 ToVector3() const;
};

}  // namespace game
