/*
 * Carries positions between the engine's vector and the save record, unrounded.
 */
#include "game/core/location.h"

namespace game {

Location::Location(const glm::vec3& position) : X(position.x), Y(position.y), Z(position.z) {}

glm::vec3 Location::ToVector3() const {
    return {X, Y, Z};
}

}  // namespace game
