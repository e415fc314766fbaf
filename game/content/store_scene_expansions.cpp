// The expansion rooms: each an Expansion whose direct children are the walls that close
// it off (standing) and the room itself — floor, walls, ceiling, lamps — waiting inactive
// until it is bought.
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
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
