// The expansion rooms: each an Expansion whose direct children are the walls that close
// it off (standing) and the room itself — floor, walls, ceiling, lamps — waiting inactive
// until it is bought.
#include <glm/geometric.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/mesh_parts.h"
#include "game/content/store_scene_parts.h"
#include "game/content/template_parts.h"
#include "game/core/expansion.h"

namespace game::store_scene {
namespace {

engine::SceneObject& Hidden(engine::SceneObject& room, const char* name) {
    engine::SceneObject& part = AddChild(room, name);
    part.SetActive(false);
    return part;
}

bool MeetsWindow(const Context& context, const glm::vec2 point) {
    for (const WallSegment& wall : context.allWalls)
        if (wall.glass &&
            (glm::distance(wall.from, point) < 0.01f || glm::distance(wall.to, point) < 0.01f))
            return true;
    return false;
}

// Walls meeting a divider stop their inner skins short of it; with the divider gone the
// corner it filled would show their outer skins, so a post fills it: the window frames'
// colour beside a window, the inside walls' above. A hair thinner than the walls, so that
// their own faces there stay in front.
void FillCorner(const Context& context, engine::MeshBuilder& opaque, const glm::vec2 at) {
    const ShopLayout& shop = context.layout.shop;
    const float half = shop.wallThickness * 0.5f - 0.001f;
    const float glassTop = MeetsWindow(context, at) ? windowTop : 0.0f;
    if (glassTop > 0.0f)
        AddBlock(opaque, {at.x - half, 0.0f, at.y - half}, {at.x + half, glassTop, at.y + half},
                 shop.trimColor);
    AddBlock(opaque, {at.x - half, glassTop, at.y - half},
             {at.x + half, shop.wallHeight, at.y + half}, shop.wallInsideColor);
}

void BuildRoom(Context& context, const ExpansionLayout& layout) {
    const ShopLayout& shop = context.layout.shop;
    engine::SceneObject& room = context.scene.CreateObject(layout.name);
    auto& expansion = room.AddComponent<Expansion>(
        layout.name, layout.unlockPrice, layout.requiredLevel, layout.additionalCustomers);
    context.store.expansions.emplace_back(expansion);

    // The walls between the shop and the room belong to the shop until the room is bought.
    for (std::size_t i = 0; i < layout.removedWalls.size(); ++i) {
        engine::SceneObject& divider = AddChild(room, "Divider " + std::to_string(i + 1));
        engine::MeshBuilder opaque;
        engine::MeshBuilder glass;
        BuildWall(context, divider, layout.removedWalls[i], shop.floor.Center(), opaque, glass);
        AddStatic(context, &divider, "Wall Skin", opaque, context.Materials().opaque);
        AddStatic(context, &divider, "Window Panes", glass, context.Materials().glass);
    }

    BuildFloor(context, Hidden(room, "Room Floor"), "Floor", layout.floor, 0.0f, shop.floorColor,
               shop.floorAlternateColor, 1.0f);
    engine::SceneObject& walls = Hidden(room, "Room Walls");
    engine::MeshBuilder opaque;
    engine::MeshBuilder glass;
    for (const WallSegment& wall : layout.walls)
        BuildWall(context, walls, wall, layout.floor.Center(), opaque, glass);
    for (const WallSegment& removed : layout.removedWalls)
        for (const glm::vec2 end : {removed.from, removed.to})
            FillCorner(context, opaque, end);
    AddStatic(context, &walls, "Wall Skin", opaque, context.Materials().opaque);
    AddStatic(context, &walls, "Window Panes", glass, context.Materials().glass);
    BuildCeiling(context, Hidden(room, "Room Ceiling"), layout.floor);
    BuildLamps(context, Hidden(room, "Room Lamps"), layout.lamps);
}

}  // namespace

void BuildExpansions(Context& context) {
    for (const ExpansionLayout& layout : context.layout.expansions)
        BuildRoom(context, layout);
}

}  // namespace game::store_scene
