#include "game/content/product_icons.h"

#include <chrono>

#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/content/furniture_layout.h"
#include "game/content/furniture_meshes.h"
#include "game/content/template_library.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"

namespace game {
namespace {

// A product without a model of its own shows as a plain carton.
IconModel ProductIconModel(const TemplateLibrary& library, const std::int32_t productId) {
    const TemplateMaterials& materials = library.Materials();
    if (engine::MeshPtr mesh = library.ItemMesh(productId))
        return {{std::move(mesh), materials.labels, glm::vec3(0.0f)}};
    return {{engine::MakeBox({0.2f, 0.2f, 0.2f}), materials.opaque, glm::vec3(0.0f)}};
}

// The piece closed, as it stands in the store: its body, its glow and its doors.
IconModel FurnitureIconModel(const TemplateLibrary& library, const FurnitureRecord& record) {
    const TemplateMaterials& materials = library.Materials();
    const FurnitureLayout layout = LayOutFurniture(record.Model());
    const FurnitureMeshes meshes = MakeFurnitureMeshes(layout);
    const bool freezer = layout.model.shape == FurnitureModel::Shape::Freezer;
    const engine::MaterialPtr& glass = freezer ? materials.frostGlass : materials.glass;
    IconModel model{{meshes.body, materials.opaque, glm::vec3(0.0f)}};
    if (meshes.glow)
        model.push_back({meshes.glow, materials.coolGlow, glm::vec3(0.0f)});
    if (layout.hasDoorLeft) {
        model.push_back({meshes.doorLeft, materials.opaque, layout.doorLeft.pivot});
        model.push_back({meshes.paneLeft, glass, layout.doorLeft.pivot});
    }
    if (layout.hasDoorRight) {
        model.push_back({meshes.doorRight, materials.opaque, layout.doorRight.pivot});
        model.push_back({meshes.paneRight, glass, layout.doorRight.pivot});
    }
    return model;
}

}  // namespace

ProductIcons::ProductIcons(const TemplateLibrary& library) {
    for (const auto& product : library.Catalog().products) {
        if (product && products.count(product->ProductID()) == 0)
            products[product->ProductID()].model = ProductIconModel(library, product->ProductID());
    }
    for (const auto& record : library.Catalog().furniture) {
        if (record && furniture.count(record->FurnitureID()) == 0)
            furniture[record->FurnitureID()].model = FurnitureIconModel(library, *record);
    }
    pending = Count();
}

ProductIcons ProductIcons::Draw(const TemplateLibrary& library, engine::Renderer& renderer,
                                engine::Scene& scene) {
    ProductIcons icons(library);
    icons.DrawPending(renderer, scene, icons.Count());
    return icons;
}

engine::TexturePtr ProductIcons::PictureOf(const Entry& entry) {
    if (!entry.picture)
        entry.picture =
            std::make_shared<engine::Texture>(SketchIcon(entry.model, ProductIcons::iconSize));
    return entry.picture;
}

engine::TexturePtr ProductIcons::Icon(const std::int32_t productId) const {
    const auto found = products.find(productId);
    return found == products.end() ? nullptr : PictureOf(found->second);
}

engine::TexturePtr ProductIcons::FurnitureIcon(const std::int32_t furnitureId) const {
    const auto found = furniture.find(furnitureId);
    return found == furniture.end() ? nullptr : PictureOf(found->second);
}

std::size_t ProductIcons::DrawPending(engine::Renderer& renderer, engine::Scene& scene,
                                      const std::size_t most) {
    if (!renderer.Backend().Draws()) {
        pending = 0;
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t done = 0; done < most && pending > 0; ++done) {
        if (!DrawOne(products, renderer, scene) && !DrawOne(furniture, renderer, scene))
            break;
    }
    buildSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return pending;
}

// A picture the renderer could not make keeps its stand-in.
bool ProductIcons::DrawOne(Entries& entries, engine::Renderer& renderer, engine::Scene& scene) {
    for (auto& [id, entry] : entries) {
        if (entry.drawn)
            continue;
        entry.drawn = true;
        --pending;
        engine::Image image = DrawIcon(renderer, scene, entry.model, iconSize);
        if (!image.IsEmpty()) {
            entry.picture = std::make_shared<engine::Texture>(std::move(image));
            drawnAny = true;
        }
        return true;
    }
    return false;
}

}  // namespace game
