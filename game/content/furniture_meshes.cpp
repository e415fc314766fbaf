#include "game/content/furniture_meshes.h"

#include "game/content/mesh_parts.h"

namespace game {
namespace {

engine::MeshPtr MakePriceTag() {
    engine::MeshBuilder builder;
    const glm::vec3 half(priceTagWidth * 0.5f, priceTagHeight * 0.5f, priceTagThickness * 0.5f);
    AddBlock(builder, -half, half, {0.98f, 0.98f, 0.94f, 1.0f});
    // A yellow stripe along the top marks it as a price, as in a real store.
    AddBlock(builder, {-half.x, half.y * 0.45f, half.z}, {half.x, half.y, half.z + 0.0005f},
             {1.0f, 0.82f, 0.15f, 1.0f});
    return builder.Build();
}

}  // namespace

FurnitureMeshes MakeFurnitureMeshes(const FurnitureLayout& layout) {
    FurnitureMeshes meshes;
    switch (layout.model.shape) {
        case FurnitureModel::Shape::Shelving:
            MakeShelvingMeshes(layout, meshes);
            break;
        case FurnitureModel::Shape::Rack:
            MakeRackMeshes(layout, meshes);
            break;
        case FurnitureModel::Shape::Fridge:
            MakeFridgeMeshes(layout, meshes);
            break;
        case FurnitureModel::Shape::Freezer:
            MakeFreezerMeshes(layout, meshes);
            break;
        default:
            MakeDecorMeshes(layout, meshes);
            break;
    }
    if (!layout.shelves.empty())
        meshes.priceTag = MakePriceTag();
    return meshes;
}

}  // namespace game
