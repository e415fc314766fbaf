// Box meshes: the cardboard delivery box as an open-topped shell (so that its items show
// when the lids are open) and its four lids. A lid's mesh lies along its local +Y from the
// hinge line; turned to its closed pose it covers half of the top opening.
#pragma once

#include <array>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace game {

enum class BoxLid { Front, Back, Left, Right };

struct BoxShape {
    glm::vec3 outerSize{0.0f};  // the collider's size [m]
    glm::vec3 innerSize{0.0f};  // the room items are laid out in [m, <= outerSize]
    glm::vec4 color{0.78f, 0.6f, 0.4f, 1.0f};

    // Wall thickness on each axis: half the margin between outer and inner size [m].
    glm::vec3 Wall() const;
    // Lids are thin; the side lids close first and lie below the front and back lids.
    float LidThickness() const;
};

// The shell: four walls and a floor, standing on y = 0, centred on x and z.
engine::MeshPtr MakeBoxShellMesh(const BoxShape& shape);
// One lid, for the hinge of that side (see BoxLidHinge).
engine::MeshPtr MakeBoxLidMesh(const BoxShape& shape, BoxLid lid);

// Where a lid's hinge sits in the box's frame [m] and its closed local rotation [degrees]:
// the front lid on the +z top edge (-90 about x), the back lid on -z (+90 about x), the
// left lid on +x (+90 about z) and the right lid on -x (-90 about z). From these poses
// the open turns of ±250° and the open pose of ±160° agree.
glm::vec3 BoxLidHinge(const BoxShape& shape, BoxLid lid);
glm::vec3 BoxLidClosedAngles(BoxLid lid);

}  // namespace game
