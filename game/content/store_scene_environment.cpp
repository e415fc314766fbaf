// Outside the shop: the grass round it, the pavement with its kerb, the road with its
// lane markings, the pavement across the road, and a row of neighbouring buildings.
#include <algorithm>

#include "engine/nav/navigation_modifier.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/mesh_parts.h"
#include "game/content/store_scene_parts.h"
#include "game/content/template_parts.h"

namespace game::store_scene {
namespace {

// Along z this is measured from the street's outer edges, but along x it is a world coordinate:
// the grass ends at x = -80 and x = 80 wherever the street lies.
constexpr float worldReach = 80.0f;  // how far the grass goes from the street [m]

const glm::vec4 grass{0.47f, 0.66f, 0.36f, 1.0f};
const glm::vec4 paving{0.78f, 0.78f, 0.76f, 1.0f};
const glm::vec4 pavingJoint{0.72f, 0.72f, 0.7f, 1.0f};
const glm::vec4 kerb{0.62f, 0.62f, 0.62f, 1.0f};
const glm::vec4 asphalt{0.27f, 0.28f, 0.3f, 1.0f};
const glm::vec4 marking{0.95f, 0.95f, 0.9f, 1.0f};

// Layout points are (x, z), so the 2D y becomes the world z.
glm::vec3 AtHeight(const glm::vec2 point, const float y) {
    return {point.x, y, point.y};
}

// Ground the player may stand on but customers never walk: outside the navigation surface,
// which keeps its bake to the pavement and the shop.
void AddGround(Context& context, engine::SceneObject& parent, const std::string& name,
               const glm::vec2 min, const glm::vec2 max, const float top, const glm::vec4& color) {
    // Drops strips without an area, such as the side lawns when the street already reaches as far
    // as the grass.
    if (max.x <= min.x || max.y <= min.y)
        return;
    engine::MeshBuilder builder;
    AddBlock(builder, AtHeight(min, top - 0.2f), AtHeight(max, top), color);
    engine::SceneObject& ground =
        AddStatic(context, &parent, name, builder, context.Materials().outdoors);
    ground.SetLayer(context.Layers().ground);
    auto& collider = ground.AddComponent<engine::BoxCollider>();
    // The collider matches the visible block: 0.2 m thick with its centre 0.1 m under the top, so
    // both surfaces lie at the same height.
    collider.SetSize({max.x - min.x, 0.2f, max.y - min.y});
    collider.SetCenter(AtHeight((min + max) * 0.5f, top - 0.1f));
    ground.AddComponent<engine::NavigationModifier>();
}

// Paints a dashed centre line and two solid edge lines for a road running along x. All of them
// rise 5 mm above the surface, since paint at exactly the same height would flicker against the
// asphalt.
void AddRoadMarkings(Context& context, engine::SceneObject& parent, const FloorArea& road,
                     const float top) {
    engine::MeshBuilder builder;
    const float middle = road.Center().y;
    // Dashes of 3 m with gaps of 3 m; one that would overrun the end is left out. A road from x =
    // -20 to 20 gets seven, the last from 16 to 19.
    for (float x = road.min.x; x + 3.0f <= road.max.x; x += 6.0f)
        AddBlock(builder, {x, top, middle - 0.07f}, {x + 3.0f, top + 0.005f, middle + 0.07f},
                 marking);
    for (const float z : {road.min.y + 0.3f, road.max.y - 0.3f})
        AddBlock(builder, {road.min.x, top, z - 0.06f}, {road.max.x, top + 0.005f, z + 0.06f},
                 marking);
    AddStatic(context, &parent, "Road Markings", builder, context.Materials().outdoors);
}

// Paving slabs of 2 m, jointed, with a kerb along the road side.
engine::SceneObject* AddPavement(Context& context, engine::SceneObject& parent,
                                 const std::string& name, const FloorArea& area,
                                 const float roadSide) {
    if (area.max.x <= area.min.x)
        return nullptr;
    engine::SceneObject& pavement =
        BuildFloor(context, parent, name, area, 0.0f, paving, pavingJoint, 2.0f);
    engine::MeshBuilder edge;
    // Points from the road edge into the slab on either side of the road: the near pavement passes
    // its lowest z and gets +0.2, the far one its highest z and gets -0.2. The kerb thus takes its
    // width from the pavement, not from the road.
    const float inward = roadSide < area.Center().y ? 0.2f : -0.2f;
    // Reaches down to -0.2, below a road surface at the default -0.15, so that the step shows no
    // gap, and stands 2 cm proud of the paving.
    AddBlock(edge, {area.min.x, -0.2f, roadSide}, {area.max.x, 0.02f, roadSide + inward}, kerb);
    AddStatic(context, &parent, name + " Kerb", edge, context.Materials().outdoors);
    return &pavement;
}

// Shops and flats across the road: plain blocks with window bands and a roof edge.
void AddBuildings(Context& context, engine::SceneObject& parent, const FloorArea& far) {
    struct Building {
        float width, height, depth;
        glm::vec4 color;
    };
    static constexpr Building row[] = {
        {9.0f, 7.5f, 8.0f, {0.86f, 0.78f, 0.62f, 1.0f}},
        {7.0f, 10.0f, 8.0f, {0.62f, 0.7f, 0.78f, 1.0f}},
        {10.0f, 6.0f, 8.0f, {0.9f, 0.88f, 0.84f, 1.0f}},
        {8.0f, 9.0f, 8.0f, {0.74f, 0.52f, 0.45f, 1.0f}},
        {9.0f, 7.0f, 8.0f, {0.8f, 0.84f, 0.7f, 1.0f}},
        {7.0f, 11.0f, 8.0f, {0.7f, 0.68f, 0.74f, 1.0f}},
    };
    const glm::vec4 window{0.35f, 0.48f, 0.6f, 1.0f};
    engine::MeshBuilder builder;
    // The row fills the pavement's length from 1 m inside its low x end, with the fronts 0.5 m
    // behind its outer edge, and repeats the six designs as often as needed. Along a pavement from
    // x = -20 to 20 the buildings start at -19, -10, -3, 7 and 15; the fifth is cut from 9 m to 5
    // m wide.
    float x = far.min.x + 1.0f;
    const float front = far.min.y - 0.5f;
    engine::SceneObject& group = AddChild(parent, "Buildings");
    group.AddComponent<engine::NavigationModifier>();
    int index = 0;
    // Stops unless more than 4 m remain, so that even a cut building is wide enough for its window
    // bands, which take 1.6 m less than its width.
    while (x < far.max.x - 4.0f) {
        const Building& b = row[index % std::size(row)];
        const float width = std::min(b.width, far.max.x - x);
        // The body is 0.4 m narrower than its plot, which leaves a gap between neighbours. The
        // roof edge overhangs by 0.1 m on each side, so 0.2 m of that gap stays open between
        // roofs.
        AddBlock(builder, {x, 0.0f, front - b.depth}, {x + width - 0.4f, b.height, front}, b.color);
        AddBlock(builder, {x - 0.1f, b.height, front - b.depth - 0.1f},
                 {x + width - 0.3f, b.height + 0.3f, front + 0.1f}, {0.4f, 0.4f, 0.42f, 1.0f});
        // One band per storey of 2.6 m, as long as 0.1 m of wall remains above it: a height of 6 m
        // gives bands at 1.2 and 3.8, one of 10 m adds a third at 6.4. They stand 2 cm in front of
        // the wall, on the road side.
        for (float y = 1.2f; y + 1.4f < b.height; y += 2.6f)
            AddBlock(builder, {x + 0.6f, y, front}, {x + width - 1.0f, y + 1.3f, front + 0.02f},
                     window);
        // Follows the narrowed body, not the full plot; the roof's overhang has no collider.
        AddBoxCollider(context, group, "Building " + std::to_string(index + 1),
                       {x + (width - 0.4f) * 0.5f, 0.0f, front - b.depth * 0.5f}, 0.0f,
                       {width - 0.4f, b.height, b.depth}, 0);
        x += width;
        ++index;
    }
    AddRenderer(group, builder.Build(), context.Materials().outdoors);
}

// Lamp posts along the kerb, their arms over the pavement; their lights wait, switched off,
// for the night.
void AddLampPosts(Context& context, engine::SceneObject& parent,
                  const std::vector<glm::vec3>& posts, const float towardsShop) {
    const glm::vec4 metal{0.22f, 0.24f, 0.27f, 1.0f};
    constexpr float height = 4.4f;
    // Poles and heads are gathered into two meshes for the whole row, because they use different
    // materials. The lights and colliders need one object per post and follow in the second loop.
    engine::MeshBuilder poles;
    engine::MeshBuilder heads;
    for (const glm::vec3& at : posts) {
        AddFrustum(poles, {at, height, glm::vec2(0.08f), glm::vec2(0.05f), 8}, metal);
        const glm::vec3 arm = at + glm::vec3(0.0f, height - 0.05f, towardsShop * 1.0f);
        AddBar(poles, at + glm::vec3(0.0f, height - 0.05f, 0.0f), arm, 0.06f, metal);
        AddBlock(heads, arm + glm::vec3(-0.25f, -0.12f, -0.12f),
                 arm + glm::vec3(0.25f, 0.0f, 0.12f), glm::vec4(1.0f));
    }
    engine::SceneObject& group = AddChild(parent, "Lamp Posts");
    AddRenderer(group, poles.Build(), context.Materials().outdoors);
    AddRenderer(AddChild(group, "Lamp Heads"), heads.Build(), context.Materials().signGlow);
    for (std::size_t i = 0; i < posts.size(); ++i) {
        // The arm ends at 4.35 m and the head's underside is at 4.23 m, so at 4.1 m the light
        // hangs just below the head instead of inside it.
        const glm::vec3 head = posts[i] + glm::vec3(0.0f, height - 0.3f, towardsShop * 1.0f);
        engine::SceneObject& light = AddChild(group, "Street Light " + std::to_string(i + 1), head);
        auto& lamp = light.AddComponent<engine::Light>(engine::LightType::Point);
        lamp.SetColor({1.0f, 0.82f, 0.55f, 1.0f});
        lamp.SetRange(12.0f);
        light.SetActive(false);
        // An inactive light can be found again through this list, which is what lets the night
        // switch it on.
        context.store.nightLights.emplace_back(light);
        AddBoxCollider(context, group, "Lamp Post " + std::to_string(i + 1), posts[i], 0.0f,
                       {0.16f, height, 0.16f}, 0);
    }
}

}  // namespace

// Expects the street to run along x with z falling from the near pavement over the road to the far
// pavement; the lawn edges and kerb sides are taken from that order.
void BuildEnvironment(Context& context) {
    const StreetLayout& street = context.layout.street;
    engine::SceneObject& outside = context.scene.CreateObject("Street");
    const float roadTop = -street.kerbHeight;
    const float minX =
        std::min({street.pavement.min.x, street.road.min.x, street.farPavement.min.x});
    const float maxX =
        std::max({street.pavement.max.x, street.road.max.x, street.farPavement.max.x});
    const bool farSide = street.farPavement.max.x > street.farPavement.min.x;
    const float near = street.pavement.max.y;
    // Without a far pavement the southern lawn starts at the road's outer edge instead.
    const float farEdge = farSide ? street.farPavement.min.y : street.road.min.y;
    // Grass all round the street, a little under the floors so that they never flicker.
    const float lawn = -0.02f;
    // The four strips form a frame: north and south span the full width, while west and east fill
    // only the z range between them, so none overlap. The northern one begins at the pavement's
    // shop-side edge.
    AddGround(context, outside, "Grass North", {-worldReach, near}, {worldReach, near + worldReach},
              lawn, grass);
    AddGround(context, outside, "Grass South", {-worldReach, farEdge - worldReach},
              {worldReach, farEdge}, lawn, grass);
    AddGround(context, outside, "Grass West", {-worldReach, farEdge}, {minX, near}, lawn, grass);
    AddGround(context, outside, "Grass East", {maxX, farEdge}, {worldReach, near}, lawn, grass);

    if (street.road.max.x > street.road.min.x) {
        AddGround(context, outside, "Road", street.road.min, street.road.max, roadTop, asphalt);
        AddRoadMarkings(context, outside, street.road, roadTop);
    }
    AddPavement(context, outside, "Pavement", street.pavement, street.pavement.min.y);
    // The sign turns the lamp arms away from the road: with the pavement's centre at z = -3 and
    // the road's at z = -8 it is +1, so the arms reach towards higher z.
    AddLampPosts(context, outside, street.lampPosts,
                 street.pavement.Center().y > street.road.Center().y ? 1.0f : -1.0f);
    // Customers never cross the road.
    if (engine::SceneObject* far = AddPavement(context, outside, "Far Pavement", street.farPavement,
                                               street.farPavement.max.y)) {
        far->AddComponent<engine::NavigationModifier>();
        // The row is measured from the far pavement, so it is built only when there is one.
        AddBuildings(context, outside, street.farPavement);
    }

    for (std::size_t i = 0; i < street.spawnPoints.size(); ++i) {
        const Placement& point = street.spawnPoints[i];
        engine::SceneObject& spawn =
            context.scene.CreateObject("Spawn Point " + std::to_string(i + 1));
        spawn.GetTransform().SetPosition(point.position);
        spawn.GetTransform().SetEulerAngles({0.0f, point.yaw, 0.0f});
        context.store.spawnPoints.emplace_back(spawn);
    }
    for (const CarLane& lane : street.lanes) {
        engine::SceneObject& start = context.scene.CreateObject(lane.name);
        start.GetTransform().SetPosition(lane.start.position);
        start.GetTransform().SetEulerAngles({0.0f, lane.start.yaw, 0.0f});
        // Travel distance is kept beside the start object, since the object itself holds only
        // position and heading.
        context.store.lanes.push_back(
            {engine::Ref<engine::SceneObject>(start), lane.travelDistance});
    }
}

}  // namespace game::store_scene
