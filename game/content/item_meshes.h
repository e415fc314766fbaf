// Item meshes: one low-poly mesh per product look — cartons, bottles, cans, jars, bags,
// tubs, tubes and printed boxes, each with its label band printed from the label atlas (tubs,
// bags and flat packs on their tops too, for the looks from above into fridges and chest
// freezers; tall narrow faces with the design turned to run up them). The mesh
// stands on y = 0, centred on x and z, and fills the model's size exactly, so that what the player
// sees is what the shelves measure.
#pragma once

#include "engine/render/mesh.h"
#include "game/content/label_atlas.h"
#include "game/core/product_model.h"

namespace game {

// Where an item's print comes from in the label atlas: its product's cell, and the white
// point the unprinted parts use. An invalid cell keeps the label band in its plain colour.
struct ItemPrint {
    LabelCell cell;
    glm::vec2 plainUv{0.0f};
};

// The mesh of one item [model.size each > 0]; null for a model without a size. Drawn with
// the label atlas as texture (TemplateMaterials::labels); without it, a plain white texture
// shows the vertex colours alone.
engine::MeshPtr MakeItemMesh(const ProductModel& model, const ItemPrint& print = {});

// One design of a label as a sticker: a one-metre square in the xy plane facing +z, centred,
// showing the cell's first design; scale it to the face it goes on.
engine::MeshPtr MakeBoxLabelMesh(const LabelCell& cell);

}  // namespace game
