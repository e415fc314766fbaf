// Furniture meshes: the low-poly look of every kind of furniture, built from its layout —
// white and grey metal with coloured price rails for shelving and racks, glowing cool
// cabinets with glass doors for fridges, frost-blue chests with sliding lids for freezers,
// and the decorative pieces. Door meshes are in their pivot's frame (see FurnitureDoor).
#pragma once

#include "engine/render/mesh.h"
#include "game/content/furniture_layout.h"

namespace game {

struct FurnitureMeshes {
    engine::MeshPtr body;      // the piece itself: the renderer swapped while carried
    engine::MeshPtr glow;      // the cool light inside a fridge or freezer; null elsewhere
    engine::MeshPtr doorLeft;  // door frames and handles; null without that door
    engine::MeshPtr doorRight;
    engine::MeshPtr paneLeft;  // the doors' glass
    engine::MeshPtr paneRight;
    engine::MeshPtr priceTag;  // the label on a shelf's rail; null without shelves
};

FurnitureMeshes MakeFurnitureMeshes(const FurnitureLayout& layout);

// Shape families, one file each.
void MakeShelvingMeshes(const FurnitureLayout& layout, FurnitureMeshes& meshes);
void MakeRackMeshes(const FurnitureLayout& layout, FurnitureMeshes& meshes);
void MakeFridgeMeshes(const FurnitureLayout& layout, FurnitureMeshes& meshes);
void MakeFreezerMeshes(const FurnitureLayout& layout, FurnitureMeshes& meshes);
void MakeDecorMeshes(const FurnitureLayout& layout, FurnitureMeshes& meshes);

// Size of the price tag's plate: width, height, thickness [m].
inline constexpr float priceTagWidth = 0.11f;
inline constexpr float priceTagHeight = 0.035f;
inline constexpr float priceTagThickness = 0.004f;
// The yellow face standing out of the plate's front [m].
inline constexpr float priceTagFaceThickness = 0.0005f;

}  // namespace game
