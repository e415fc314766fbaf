/*
 * Turns live scene objects into plain save records, only reading from them. A shelving unit's
 * record gathers one record per shelf through MakeShelfData, and products are stored by id alone.
 */
#include "game/player/record_capture.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/core/product.h"
#include "game/player/box.h"
#include "game/player/furniture.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"

namespace game {

namespace {

// Zero marks "no product", so a real product must not use that id.
std::int32_t IdOf(const ProductPtr& product) {
    return product ? product->ProductID() : 0;
}

}  // namespace

FurnitureData MakeFurnitureData(const Furniture& furniture) {
    FurnitureData record;
    const engine::Transform& pose = furniture.GetTransform();
    record.FurnitureID = furniture.FurnitureID();
    record.Name = furniture.Name();
    record.Location = game::Location(pose.Position());
    record.Orientation = game::Orientation(pose.Rotation());
    record.WasMoving = furniture.IsMoving();
    // Other furniture gets no shelf list, while a unit without shelves gets an empty one.
    if (const auto* unit = dynamic_cast<const ShelvingUnit*>(&furniture)) {
        record.SavedShelves.emplace();
        // A shelf that is gone still adds a default record, so later shelves keep their place: if
        // the second of three is missing, the third stays at index 2.
        for (const engine::Ref<Shelf>& shelf : unit->Shelves())
            record.SavedShelves->push_back(
                std::make_shared<ShelfData>(shelf ? MakeShelfData(*shelf) : ShelfData{}));
    }
    return record;
}

ShelfData MakeShelfData(const Shelf& shelf) {
    return ShelfData{IdOf(shelf.Product()), shelf.Quantity()};
}

BoxData MakeBoxData(const Box& box) {
    BoxData record;
    const engine::Transform& pose = box.GetTransform();
    record.Name = box.GetSceneObject().Name();
    record.Location = game::Location(pose.Position());
    record.Orientation = game::Orientation(pose.Rotation());
    record.ProductID = IdOf(box.Product());
    record.Quantity = box.Quantity();
    record.IsOpen = box.IsOpen();
    return record;
}

}  // namespace game
