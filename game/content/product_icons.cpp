#include "game/content/product_icons.h"

#include <chrono>

#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/content/furniture_layout.h"
#include "game/content/furniture_meshes.h"
#include "game/content/icon_studio.h"
#include "game/content/template_library.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"

namespace game {
namespace {

// A product without a model of its own shows as a plain carton.
IconModel ProductIconModel(const TemplateLibrary& library, const std::int32_t productId) {
    const TemplateMaterials& materials = library.Materials();
    if (engine::MeshPtr mesh = library.ItemMesh(productId))
        return {{std::move(mesh), materials.opaque, glm::vec3(0.0f)}};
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

engine::TexturePtr ToTexture(engine::Image image) {
    return std::make_shared<engine::Texture>(std::move(image));
}

}  // namespace

ProductIcons ProductIcons::Sketch(const TemplateLibrary& library) {
    return Draw(library, nullptr, nullptr);
}

ProductIcons ProductIcons::Draw(const TemplateLibrary& library, engine::Renderer& renderer,
                                engine::Scene& scene) {
    return Draw(library, &renderer, &scene);
}

ProductIcons ProductIcons::Draw(const TemplateLibrary& library, engine::Renderer* renderer,
                                engine::Scene* scene) {
    const auto start = std::chrono::steady_clock::now();
    ProductIcons icons;
    icons.drawn = renderer && scene && renderer->Backend().Draws();
    const auto paint = [&](const IconModel& model) {
        engine::Image image;
        if (icons.drawn)
            image = DrawIcon(*renderer, *scene, model, iconSize);
        return ToTexture(image.IsEmpty() ? SketchIcon(model, iconSize) : std::move(image));
    };
    for (const auto& product : library.Catalog().products) {
        if (product && icons.products.count(product->ProductID()) == 0)
            icons.products.emplace(product->ProductID(),
                                   paint(ProductIconModel(library, product->ProductID())));
    }
    for (const auto& record : library.Catalog().furniture) {
        if (record && icons.furniture.count(record->FurnitureID()) == 0)
            icons.furniture.emplace(record->FurnitureID(),
                                    paint(FurnitureIconModel(library, *record)));
    }
    icons.buildSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return icons;
}

engine::TexturePtr ProductIcons::Icon(const std::int32_t productId) const {
    const auto found = products.find(productId);
    return found == products.end() ? nullptr : found->second;
}

engine::TexturePtr ProductIcons::FurnitureIcon(const std::int32_t furnitureId) const {
    const auto found = furniture.find(furnitureId);
    return found == furniture.end() ? nullptr : found->second;
}

}  // namespace game
