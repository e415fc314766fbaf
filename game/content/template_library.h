// TemplateLibrary: every template of the designer's objects, built from the catalog —
// the item model of each product (named after the product), the delivery box of each
// "Boxes" record (named after the record, as saves store it), each piece of furniture
// (named after it, found by its id), the trash can, the customers (one template a look)
// and the cashier — and the hooks through which the game's behaviours attach themselves
// to what the templates build (see template_hooks.h).
// Meshes and materials are built once here and shared by every instance.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/template.h"
#include "game/content/item_models.h"
#include "game/content/product_icons.h"
#include "game/content/template_hooks.h"
#include "game/content/template_layers.h"
#include "game/content/template_materials.h"
#include "game/core/catalog_loader.h"

namespace game {

// What the library is built from.
struct TemplateCatalog {
    ProductList products;
    FurnitureList furniture;
    BoxTemplateMap boxes;
    TemplateLayers layers;

    // The designer's catalog and the configuration's layers, from the assets.
    static TemplateCatalog Load();
};

class TemplateLibrary : public IItemModels {
public:
    explicit TemplateLibrary(TemplateCatalog catalog);

    // The library of the designer's assets, built on first use. Hooks added to it reach
    // every object its templates build from then on.
    static TemplateLibrary& Instance();
    // Forgets the library and its hooks (tests; a changed assets folder).
    static void ResetInstance();

    TemplateHooks& Hooks() { return *hooks; }
    const TemplateCatalog& Catalog() const { return catalog; }
    const TemplateMaterials& Materials() const { return materials; }
    const TemplateLayers& Layers() const { return catalog.layers; }

    // The item model of a product, or null for an id the catalog lacks.
    const engine::Template* ItemModel(std::int32_t productId) const override;
    engine::MeshPtr BoxLabel(std::int32_t productId) const override;
    // The mesh every item of the product shares, or null.
    engine::MeshPtr ItemMesh(std::int32_t productId) const;
    // The box template of that name, or null.
    const engine::Template* Box(std::string_view name) const;
    // Every box template by name.
    const std::map<std::string, engine::Template, std::less<>>& Boxes() const { return boxes; }
    // The furniture template of that id, or null.
    const engine::Template* Furniture(std::int32_t furnitureId) const;
    const engine::Template& TrashCan() const { return trashCan; }
    // One customer template for each look of CustomerLooks(), in that order.
    const std::vector<engine::Template>& Customers() const { return customers; }
    const engine::Template& Cashier() const { return cashier; }
    // The pictures of the products and furniture: stand-ins, sketched on first use, until
    // DrawIcons has drawn them.
    const ProductIcons& Icons() const;
    // Draws up to `most` icons with the renderer, a few a frame so that start-up does not
    // wait for them; returns how many are left (0 at once headless). The first call takes
    // the pictures kept in the user's cache folder for this catalog if there are any; once
    // all are drawn they are kept there for the next start.
    std::size_t DrawIcons(engine::Renderer& renderer, engine::Scene& scene, std::size_t most);

private:
    TemplateCatalog catalog;
    TemplateMaterials materials;
    std::shared_ptr<TemplateHooks> hooks;
    std::map<std::int32_t, engine::Template> items;
    std::map<std::int32_t, engine::MeshPtr> itemMeshes;
    std::map<std::int32_t, engine::MeshPtr> boxLabels;
    std::map<std::string, engine::Template, std::less<>> boxes;
    std::map<std::int32_t, engine::Template> furniture;
    engine::Template trashCan;
    std::vector<engine::Template> customers;
    engine::Template cashier;
    mutable std::optional<ProductIcons> icons;
    bool iconsReported = false;
    bool iconCacheRead = false;
};

}  // namespace game
