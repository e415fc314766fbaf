// BoxTemplate: the catalog record of one kind of delivery box, from the asset folder
// "Boxes". Its name is the file's name and is what saves store for a box, so it must
// never change between versions. The box's behaviour is built on top of it elsewhere.
#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/core/vector3_extensions.h"

namespace game {

struct BoxTemplate {
    std::string name;
    // Outer size of the box's collider: width, height, depth [m].
    glm::vec3 colliderSize{0.0f};
    glm::vec4 color{0.78f, 0.6f, 0.4f, 1.0f};  // cardboard

    // What items are laid out in: the collider's size rounded down to tenths [m].
    glm::vec3 Size() const { return Vector3Extensions::FloorToTenth(colliderSize); }
};

}  // namespace game
