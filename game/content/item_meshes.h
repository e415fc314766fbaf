// Item meshes: one low-poly mesh per product look — cartons, bottles, cans, jars, bags,
// tubs, tubes and printed boxes, each with its coloured label band. The mesh stands on
// y = 0, centred on x and z, and fills the model's size exactly, so that what the player
// sees is what the shelves measure.
#pragma once

#include "engine/render/mesh.h"
#include "game/core/product_model.h"

namespace game {

// The mesh of one item [model.size each > 0]; null for a model without a size.
engine::MeshPtr MakeItemMesh(const ProductModel& model);

}  // namespace game
