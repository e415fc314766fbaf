// Item models: the template of one item of a product, named after the product — a single
// mesh renderer (the product's look, shared by every item of it, so that a stocked shelf
// draws in one instanced batch) and nothing else: no collider, so that items never get in
// the way of the box or shelf that holds them. Its origin is the item's bottom centre.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/mesh.h"
#include "engine/scene/template.h"
#include "game/content/template_materials.h"

namespace game {

class Product;

// Where the store's containers get the template of a product's items.
class IItemModels {
public:
    virtual ~IItemModels() = default;
    // The item model of a product, or null for an id the catalog lacks.
    virtual const engine::Template* ItemModel(std::int32_t productId) const = 0;
    // The product's label as printed on the side of its box: a square of one metre in the
    // xy plane facing +z, centred, drawn with the label material; null without a label.
    virtual engine::MeshPtr BoxLabel(std::int32_t /*productId*/) const { return nullptr; }
};

// Null mesh (a product without a model): the template builds an object with no renderer.
engine::Template MakeItemTemplate(const Product& product, engine::MeshPtr mesh,
                                  const TemplateMaterials& materials);

}  // namespace game
