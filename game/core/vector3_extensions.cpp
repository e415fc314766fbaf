/*
 * Rounds and flattens vectors one component at a time.
 */
#include "game/core/vector3_extensions.h"

#include <cmath>

namespace game {
namespace {

float FloorComponent(const float c) {
    // Floor goes towards minus infinity: 0.25 becomes 0.2, but -0.25 becomes -0.3.
    return std::floor(c * 10.0f) / 10.0f;
}

}  // namespace

glm::vec3 Vector3Extensions::FloorToTenth(const glm::vec3& v) {
    return {FloorComponent(v.x), FloorComponent(v.y), FloorComponent(v.z)};
}

glm::vec3 Vector3Extensions::Flatten(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace game
