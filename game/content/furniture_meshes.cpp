#include "game/content/furniture_meshes.h"

#include "game/content/mesh_parts.h"

namespace game {
namespace {

engine::MeshPtr MakePriceTag() {
    engine::MeshBuilder builder;
    const glm::vec3 half(priceTagWidth * 0.5f, priceTagHeight * 0.5f, priceTagThickness * 0.5f);
    AddBlock(builder, -half, half, {0.98f, 0.98f, 0.94f, 1.0f});
    // A yellow face in a thin white rim marks it as a price, as in a real store; the
    // label's dark text sits on it.
    const float rim = 0.002f;
    AddBlock(builder, {-half.x + rim, -half.y + rim, half.z},
             {half.x - rim, half.y - rim, half.z + priceTagFaceThickness},
             {1.0f, 0.84f, 0.18f, 1.0f});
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
