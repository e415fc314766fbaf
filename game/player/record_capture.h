// Record capture: the save records made from the scene's pieces, boxes and shelves — each
// with its world pose, contents and state as they are at the moment of saving.
#pragma once

#include "game/core/box_data.h"
#include "game/core/furniture_data.h"
#include "game/core/shelf_data.h"

namespace game {

class Box;
class Furniture;
class Shelf;

// Id, catalog name, world pose, WasMoving; one ShelfData per shelf of a shelving unit
// (in shelf order), no shelf list for other furniture.
FurnitureData MakeFurnitureData(const Furniture& furniture);
// The shelf's product id (0 without one) and its item count.
ShelfData MakeShelfData(const Shelf& shelf);
// Object name, world pose, product id (0 without one), item count, lids open.
BoxData MakeBoxData(const Box& box);

}  // namespace game
