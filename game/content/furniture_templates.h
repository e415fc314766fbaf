// Furniture templates: one per furniture record, named after it. The root carries the
// body's renderer (the one swapped while the piece is carried), a box collider over the
// whole piece and the interactable layer. Pieces that hold products have children
// "Shelf 1" … "Shelf n" (bottom up, or left to right in a freezer) on the shelf layer,
// each with a trigger volume of its room and a "Price Tag" child on its front rail.
// Fridges have hinged "Door Left" / "Door Right" children, freezers sliding ones; cold
// cabinets glow inside ("Glow").
#pragma once

#include <memory>

#include "engine/scene/template.h"
#include "game/content/furniture_layout.h"
#include "game/content/template_hooks.h"
#include "game/content/template_layers.h"
#include "game/content/template_materials.h"

namespace game {

class FurnitureRecord;

engine::Template MakeFurnitureTemplate(std::shared_ptr<const FurnitureRecord> record,
                                       const TemplateMaterials& materials,
                                       const TemplateLayers& layers,
                                       std::shared_ptr<const TemplateHooks> hooks);

// "Shelf 1", "Shelf 2", … [index from 0].
std::string ShelfName(std::size_t index);

}  // namespace game
