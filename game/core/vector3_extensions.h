// Vector3Extensions: small helpers on 3D vectors. Boxes measure themselves in tenths of
// a metre with FloorToTenth, so that two boxes of one template always compare equal.
#pragma once

#include <glm/vec3.hpp>

namespace game {

class Vector3Extensions {
public:
    // Each component rounded down to a multiple of 0.1, in single precision: floor(c × 10) / 10.
    static glm::vec3 FloorToTenth(const glm::vec3& v);
    // (x, 0, z).
    static glm::vec3 Flatten(const glm::vec3& v);
};

}  // namespace game
