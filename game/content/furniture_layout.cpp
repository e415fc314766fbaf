#include "game/content/furniture_layout.h"

#include <algorithm>

namespace game {
namespace {

using Shape = FurnitureModel::Shape;

// Rooms stacked from the plinth up to the top, each with its board under it and the
// board's price rail at railZ.
void StackRooms(FurnitureLayout& layout, const float frontMargin, const float railZ) {
    const glm::vec3& size = layout.model.size;
    const int count = std::max(0, layout.model.shelves);
    const float usable = size.y - layout.plinth - layout.top;
    if (count == 0 || usable <= 0.0f)
        return;
    const float pitch = usable / float(count);
    const float width = size.x - 2.0f * layout.side;
    const float depth = size.z - layout.back - frontMargin;
    const float centerZ = (layout.back - frontMargin) * 0.5f;
    if (pitch <= layout.board || width <= 0.0f || depth <= 0.0f)
        return;
    for (int i = 0; i < count; ++i) {
        const float floor = layout.plinth + pitch * float(i) + layout.board;
        // The tag sits on the rail in front of the board.
        const glm::vec3 tag(0.0f, floor - layout.board * 0.5f - 0.004f, railZ);
        layout.shelves.push_back(
            {{0.0f, floor, centerZ}, {width, pitch - layout.board, depth}, tag});
    }
}

void LayOutShelving(FurnitureLayout& layout) {
    layout.side = 0.03f;
    layout.back = 0.02f;
    layout.plinth = 0.1f;
    layout.top = 0.04f;
    layout.board = 0.025f;
    StackRooms(layout, 0.02f, layout.model.size.z * 0.5f);
}

void LayOutRack(FurnitureLayout& layout) {
    layout.side = 0.04f;
    layout.back = 0.0f;
    layout.plinth = 0.12f;
    layout.top = 0.05f;
    layout.board = 0.02f;
    StackRooms(layout, 0.03f, layout.model.size.z * 0.5f);
}

void LayOutFridge(FurnitureLayout& layout) {
    const glm::vec3& size = layout.model.size;
    layout.side = 0.05f;
    layout.back = 0.05f;
    layout.plinth = 0.15f;
    layout.top = 0.2f;
    layout.board = 0.02f;
    constexpr float doorDepth = 0.04f;
    StackRooms(layout, doorDepth + 0.02f, size.z * 0.5f - doorDepth - 0.02f);
    // Two doors from 1.2 m wide on; each swings out about its outer edge.
    const float opening = size.x - 2.0f * layout.side;
    const bool pair = size.x >= 1.2f;
    const float doorWidth = pair ? opening * 0.5f : opening;
    const float doorHeight = size.y - layout.plinth - layout.top;
    const float z = size.z * 0.5f - doorDepth * 0.5f;
    layout.hasDoorLeft = true;
    layout.doorLeft.pivot = {opening * 0.5f, layout.plinth, z};
    layout.doorLeft.min = {-doorWidth, 0.0f, -doorDepth * 0.5f};
    layout.doorLeft.max = {0.0f, doorHeight, doorDepth * 0.5f};
    layout.hasDoorRight = pair;
    layout.doorRight.pivot = {-opening * 0.5f, layout.plinth, z};
    layout.doorRight.min = {0.0f, 0.0f, -doorDepth * 0.5f};
    layout.doorRight.max = {doorWidth, doorHeight, doorDepth * 0.5f};
}

// A chest: its rooms are baskets side by side under two sliding lids on separate rails.
void LayOutFreezer(FurnitureLayout& layout) {
    const glm::vec3& size = layout.model.size;
    layout.side = 0.06f;
    layout.back = 0.06f;
    layout.top = 0.07f;
    layout.board = 0.0f;
    const int count = std::max(0, layout.model.shelves);
    const float inner = size.x - 2.0f * layout.side;
    const float depth = size.z - 2.0f * layout.side;
    const float height = std::min(0.4f, size.y - layout.top - 0.12f);
    layout.plinth = size.y - layout.top - height;
    if (count > 0 && inner > 0.0f && depth > 0.0f && height > 0.0f) {
        const float width = inner / float(count);
        for (int i = 0; i < count; ++i) {
            const float x = -inner * 0.5f + width * (float(i) + 0.5f);
            // Tags go on the chest's front wall, under the rim.
            const glm::vec3 tag(x, size.y - 0.06f, size.z * 0.5f);
            layout.shelves.push_back({{x, layout.plinth, 0.0f}, {width, height, depth}, tag});
        }
    }
    constexpr float lid = 0.015f;
    const float halfOpening = inner * 0.5f;
    layout.hasDoorLeft = layout.hasDoorRight = true;
    layout.doorLeft.pivot = {0.0f, size.y - lid, 0.0f};
    layout.doorLeft.min = {-0.02f, 0.0f, -depth * 0.5f};
    layout.doorLeft.max = {halfOpening, lid, depth * 0.5f};
    layout.doorRight.pivot = {0.0f, size.y - 2.2f * lid, 0.0f};
    layout.doorRight.min = {-halfOpening, 0.0f, -depth * 0.5f};
    layout.doorRight.max = {0.02f, lid, depth * 0.5f};
    // Slid fully over the other half, a lid uncovers its own and stays inside the chest.
    layout.openOffset = halfOpening;
}

}  // namespace

FurnitureLayout LayOutFurniture(const FurnitureModel& model) {
    FurnitureLayout layout;
    layout.model = model;
    switch (model.shape) {
        case Shape::Shelving:
            LayOutShelving(layout);
            break;
        case Shape::Rack:
            LayOutRack(layout);
            break;
        case Shape::Fridge:
            LayOutFridge(layout);
            break;
        case Shape::Freezer:
            LayOutFreezer(layout);
            break;
        default:
            break;
    }
    return layout;
}

}  // namespace game
