// IsFinite: whether every coordinate of a vector is a number and not infinite — what the
// physics checks before it takes a position or a motion from a caller.
#pragma once

#include <cmath>

#include <glm/vec3.hpp>

namespace engine {

inline bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine
