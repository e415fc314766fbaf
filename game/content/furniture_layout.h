// FurnitureLayout: where the parts of a piece of furniture go, worked out from its model —
// the rooms of its shelves (where items stand), the frame around them and its doors. The
// meshes and the template are both built from it, so that the items a shelf lays out
// stand on the board the player sees. All values are in the piece's frame: it stands on
// y = 0, centred on x and z, its front towards +z [m].
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/core/furniture_model.h"

namespace game {

struct ShelfRoom {
    glm::vec3 origin{0.0f};    // bottom centre of the room
    glm::vec3 size{0.0f};      // width, clear height, depth
    glm::vec3 priceTag{0.0f};  // centre of its price tag's back, on the front rail or wall
};

struct FurnitureDoor {
    glm::vec3 pivot{0.0f};  // the hinge (fridge) or the closed slide position (freezer)
    glm::vec3 min{0.0f};    // the door's box relative to its pivot
    glm::vec3 max{0.0f};
};

struct FurnitureLayout {
    FurnitureModel model;
    std::vector<ShelfRoom> shelves;  // bottom up; side by side (-x to +x) in a freezer
    float side = 0.0f;               // frame or wall thickness at the sides
    float back = 0.0f;               // back panel or wall
    float plinth = 0.0f;             // height of the base under the lowest room
    float top = 0.0f;                // height of the header or rim above the rooms
    float board = 0.0f;              // shelf boards under each room
    bool hasDoorLeft = false;        // the door on +x (the left one, seen from the front)
    bool hasDoorRight = false;
    FurnitureDoor doorLeft;
    FurnitureDoor doorRight;
    float openAngle = 90.0f;  // fridge doors [degrees]
    float openOffset = 0.0f;  // freezer lids [m]
};

// The layout of a model. Pieces that hold no products get no rooms; a count of shelves
// that leaves no room at all is treated as none.
FurnitureLayout LayOutFurniture(const FurnitureModel& model);

}  // namespace game
