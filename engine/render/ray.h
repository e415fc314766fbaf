// Ray: a half line from an origin along a unit direction, as cameras hand them to the
// physics queries (ScreenPointToRay).
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 GetPoint(const float distance) const { return origin + direction * distance; }
};

}  // namespace engine
