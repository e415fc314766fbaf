// The store's shell: floors, walls with their windows, the entrance, ceilings and lamps.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/navigation_modifier.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/mesh_parts.h"
#include "game/content/store_scene_parts.h"
#include "game/content/template_parts.h"

namespace game::store_scene {
namespace {

// Raises the shop's building from the layout: floor, walls with windows, entrance, ceiling, roof
// and lamps. FrameOf gives a wall its own frame with z towards the inside, and the wall helpers
// append blocks, measured in that frame, to mesh builders owned by the caller. BuildShop therefore
// collects its walls and the entrance header in two builders, one opaque and one for glass, and
// adds the renderers after the last of them. Colliders do not wait for this: they become child
// objects as each wall is built, while doors, blockers and lights are recorded in context.store.
constexpr float kickPlate = 0.3f;   // solid band under the windows [m]
constexpr float postWidth = 0.08f;  // window frame posts [m]
constexpr float maxPane = 1.6f;     // widest pane between two posts [m]
constexpr float doorHeight = 2.3f;  // [m]

const glm::vec4 roofColor{0.34f, 0.36f, 0.4f, 1.0f};
const glm::vec4 doorFrame{0.24f, 0.28f, 0.33f, 1.0f};

// The walls' faces that look away from the shop's middle (and their tops) are its
// outside, which the sun lights; the rest is lit by the shop's lamps alone.
struct WallSides {
    engine::MeshBuilder inside;
    engine::MeshBuilder outside;
};
// Sorts the finished walls triangle by triangle, by where the face points as seen from the middle.
// For a wall at x = 5 and a middle at 0, the outer face (normal +1) gives 1 x 5 > 0 and goes
// outside, the inner one gives -5 and stays inside. Undersides have no sideways part, give 0 and
// stay inside too.
WallSides SplitWallSides(const engine::MeshBuilder& walls, const glm::vec2 middle) {
    WallSides sides;
    const engine::MeshPtr mesh = walls.Build();
    const std::vector<engine::Vertex>& vertices = mesh->Vertices();
    const std::vector<std::uint32_t>& indices = mesh->Indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const engine::Vertex* corner[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                           &vertices[indices[i + 2]]};
        const glm::vec3 centroid =
            (corner[0]->position + corner[1]->position + corner[2]->position) / 3.0f;
        // The sum is not normalised, so the test below scales its limit by the sum's length: a
        // face counts as a top when its normal is within 60 degrees of straight up.
        const glm::vec3 normal = corner[0]->normal + corner[1]->normal + corner[2]->normal;
        const glm::vec2 away(centroid.x - middle.x, centroid.z - middle.y);
        const bool outward = normal.y > 0.5f * glm::length(normal) ||
                             glm::dot(glm::vec2(normal.x, normal.z), away) > 0.0f;
        engine::MeshBuilder& to = outward ? sides.outside : sides.inside;
        to.AddTriangle(to.AddVertex(*corner[0]), to.AddVertex(*corner[1]),
                       to.AddVertex(*corner[2]));
    }
    return sides;
}

glm::vec3 Flat(const glm::vec2 point, const float y = 0.0f) {
    return {point.x, y, point.y};
}

// Whether another wall of the scene ends at, or runs through, the point.
bool Joined(const Context& context, const glm::vec2 point, const WallSegment& self) {
    for (const WallSegment& other : context.allWalls) {
        // The wall itself is in the list and is known by its two ends, in the layout's order.
        // Callers must pass the layout's segment, not ends that FrameOf has swapped, or a wall
        // would count as joined to itself at both ends.
        if (other.from == self.from && other.to == self.to)
            continue;
        const glm::vec2 span = other.to - other.from;
        // Finds the nearest point on the other wall: with a wall from (0, 0) to (4, 0) and the
        // point (6, 0), t is 24 / 16 = 1.5, held at 1, and the distance of 2 means no join. The
        // division needs walls whose ends differ.
        const float t =
            glm::clamp(glm::dot(point - other.from, span) / glm::dot(span, span), 0.0f, 1.0f);
        if (glm::length(other.from + span * t - point) < 0.01f)
            return true;
    }
    return false;
}

// A block in the wall's frame, between x0..x1, y0..y1 and z0..z1 (z towards the inside).
void AddWallBlock(engine::MeshBuilder& builder, const WallFrame& frame, const glm::vec2 x,
                  const glm::vec2 y, const glm::vec2 z, const glm::vec4& color) {
    // Stretches that shrink to nothing, such as a short inner skin cut back at both corners, add
    // no block. x and y must run from low to high, while z may come in either order.
    if (x.y - x.x <= 1e-4f || y.y - y.x <= 1e-4f)
        return;
    const glm::vec3 center = frame.At((x.x + x.y) * 0.5f, (y.x + y.y) * 0.5f, (z.x + z.y) * 0.5f);
    AddTurnedBlock(builder, center, {x.y - x.x, y.y - y.x, std::abs(z.y - z.x)}, frame.rotation,
                   color);
}

// A solid stretch of wall between x0 and x1 and heights y0..y1: an inner and an outer
// skin, the outer one reaching round joined corners, the inner one stopping at them.
void AddSolid(engine::MeshBuilder& builder, const Context& context, const WallFrame& frame,
              const glm::vec2 x, const glm::vec2 y, const bool joinedFrom, const bool joinedTo) {
    const ShopLayout& shop = context.layout.shop;
    const float half = shop.wallThickness * 0.5f;
    // With walls 0.2 thick, a length of 4 and both ends joined, the outer skin runs from -0.1 to
    // 4.1 and the inner from 0.1 to 3.9. At a square corner the outer skins thus fill the corner,
    // and the inner ones end at the neighbour's inner face.
    const glm::vec2 outer(x.x - (joinedFrom ? half : 0.0f), x.y + (joinedTo ? half : 0.0f));
    const glm::vec2 inner(x.x + (joinedFrom ? half : 0.0f), x.y - (joinedTo ? half : 0.0f));
    AddWallBlock(builder, frame, outer, y, {-half, 0.0f}, shop.wallOutsideColor);
    AddWallBlock(builder, frame, inner, y, {0.0f, half}, shop.wallInsideColor);
    if (y.x < 0.01f)
        AddWallBlock(builder, frame, inner, {0.0f, 0.1f}, {half, half + 0.015f}, shop.trimColor);
}

void AddWindows(engine::MeshBuilder& opaque, engine::MeshBuilder& glass, const Context& context,
                const WallFrame& frame, const bool joinedFrom, const bool joinedTo) {
    const ShopLayout& shop = context.layout.shop;
    const float half = shop.wallThickness * 0.5f;
    const float length = frame.length;
    AddWallBlock(opaque, frame, {0.0f, length}, {0.0f, kickPlate}, {-half, half}, shop.trimColor);
    AddSolid(opaque, context, frame, {0.0f, length}, {windowTop, shop.wallHeight}, joinedFrom,
             joinedTo);
    AddWallBlock(opaque, frame, {0.0f, length}, {windowTop - 0.06f, windowTop}, {-half, half},
                 shop.trimColor);
    // Rounding up keeps the panes within maxPane: 5 m gives 5 / 1.6 = 3.125, so 4 panes of 1.25 m
    // and 5 posts.
    const int panes = std::max(1, static_cast<int>(std::ceil(length / maxPane)));
    const float pitch = length / float(panes);
    for (int i = 0; i <= panes; ++i) {
        // The two end posts would stick out of the wall by half their width; the clamp moves them
        // in, to 0.04 and 4.96 on a 5 m wall. It needs a wall at least one post wide.
        const float x = glm::clamp(pitch * float(i), postWidth * 0.5f, length - postWidth * 0.5f);
        AddWallBlock(opaque, frame, {x - postWidth * 0.5f, x + postWidth * 0.5f},
                     {kickPlate, windowTop}, {-half, half}, shop.trimColor);
    }
    AddWallBlock(glass, frame, {0.0f, length}, {kickPlate, windowTop - 0.06f}, {-0.01f, 0.01f},
                 glm::vec4(1.0f));
}

// The leaf's origin is its hinge, so that turning the object swings the door: with sign above 0 it
// reaches from 0 to width, otherwise from -width to 0.
engine::MeshPtr MakeDoorLeafMesh(const float width, const float sign, const glm::vec4& frame) {
    engine::MeshBuilder builder;
    const float x0 = sign > 0 ? 0.0f : -width;
    const float x1 = sign > 0 ? width : 0.0f;
    constexpr float rail = 0.07f;
    AddBlock(builder, {x0, 0.0f, -0.03f}, {x1, 0.12f, 0.03f}, frame);
    AddBlock(builder, {x0, doorHeight - rail, -0.03f}, {x1, doorHeight, 0.03f}, frame);
    AddBlock(builder, {x0, 0.0f, -0.03f}, {x0 + rail, doorHeight, 0.03f}, frame);
    AddBlock(builder, {x1 - rail, 0.0f, -0.03f}, {x1, doorHeight, 0.03f}, frame);
    // A push bar across the middle, on both faces.
    AddBlock(builder, {x0 + 0.1f, 1.0f, -0.06f}, {x1 - 0.1f, 1.05f, 0.06f},
             {0.75f, 0.77f, 0.8f, 1.0f});
    return builder.Build();
}

engine::MeshPtr MakeDoorPaneMesh(const float width, const float sign) {
    engine::MeshBuilder builder;
    // The pane's edges lie 0.02 within the frame on all four sides, so no gap shows: 0.05 against
    // a 0.07 stile, and 0.1 against the 0.12 bottom rail.
    const float x0 = sign > 0 ? 0.05f : -width + 0.05f;
    AddBlock(builder, {x0, 0.1f, -0.008f}, {x0 + width - 0.1f, doorHeight - 0.05f, 0.008f},
             glm::vec4(1.0f));
    return builder.Build();
}

void BuildEntrance(Context& context, engine::SceneObject& shop, engine::MeshBuilder& opaque) {
    const ShopLayout& layout = context.layout.shop;
    const WallSegment& gap = layout.entrance;
    // A gap without length means no entrance, and the store's door entries stay as they were. The
    // check must come first, because FrameOf normalises the gap's direction.
    if (glm::length(gap.to - gap.from) < 0.01f)
        return;
    const WallFrame frame = FrameOf(gap, layout.floor.Center());
    const float half = layout.wallThickness * 0.5f;
    AddSolid(opaque, context, frame, {0.0f, frame.length}, {doorHeight, layout.wallHeight}, false,
             false);
    AddWallBlock(opaque, frame, {0.0f, frame.length}, {doorHeight, doorHeight + 0.08f},
                 {-half, half}, layout.trimColor);

    engine::SceneObject& entrance =
        AddChild(shop, "Entrance", frame.origin, {0.0f, frame.yaw, 0.0f});
    AddBoxCollider(context, entrance, "Entrance Header", {frame.length * 0.5f, doorHeight, 0.0f},
                   0.0f, {frame.length, layout.wallHeight - doorHeight, layout.wallThickness}, 0);
    const float width = frame.length * 0.5f;
    const char* names[2] = {"Entrance Door Left", "Entrance Door Right"};
    for (int side = 0; side < 2; ++side) {
        // The left leaf hangs at the frame's start and reaches forward, the right one hangs at its
        // end and reaches back: in a gap of 2 m they cover 0 to 1 and 2 to 1 and meet in the
        // middle.
        const float sign = side == 0 ? 1.0f : -1.0f;
        engine::SceneObject& leaf =
            AddChild(entrance, names[side], {side == 0 ? 0.0f : frame.length, 0.0f, 0.0f});
        leaf.SetLayer(context.Layers().interactable);
        AddRenderer(leaf, MakeDoorLeafMesh(width, sign, doorFrame), context.Materials().opaque);
        AddRenderer(AddChild(leaf, "Glass"), MakeDoorPaneMesh(width, sign),
                    context.Materials().glass);
        auto& collider = leaf.AddComponent<engine::BoxCollider>();
        collider.SetSize({width, doorHeight, 0.06f});
        collider.SetCenter({sign * width * 0.5f, doorHeight * 0.5f, 0.0f});
        // Open leaves must not shape where customers may walk.
        leaf.AddComponent<engine::NavigationModifier>();
        // Seen from its frame, the left leaf swings in with a negative yaw, the right one positive.
        context.store.entranceDoors[side] = {engine::Ref<engine::SceneObject>(leaf),
                                             {0.0f, -sign * layout.doorOpenAngle, 0.0f}};
    }
}

}  // namespace

// The wall's direction is reversed when its +z would point away from the inside. From (0, 0) to
// (4, 0) with inside (2, 3) it is kept, with yaw 0; with inside (2, -3) the origin becomes (4, 0)
// and the yaw 180. The origin may thus be either end of the segment, whose ends must differ.
WallFrame FrameOf(const WallSegment& wall, const glm::vec2 inside) {
    glm::vec2 from = wall.from;
    glm::vec2 to = wall.to;
    glm::vec2 direction = glm::normalize(to - from);
    // Local +z is (-d.z, d.x) for a frame turned so that +x runs along d.
    const glm::vec2 towardInside(-direction.y, direction.x);
    if (glm::dot(towardInside, inside - (from + to) * 0.5f) < 0.0f) {
        std::swap(from, to);
        direction = -direction;
    }
    WallFrame frame;
    frame.origin = Flat(from);
    frame.length = glm::length(to - from);
    // A turn by yaw about y takes +x to (cos, 0, -sin), hence the minus: a wall running along +z
    // gets -90 degrees. The rotation is made from this yaw, so blocks and colliders turn alike.
    frame.yaw = glm::degrees(std::atan2(-direction.y, direction.x));
    frame.rotation = glm::angleAxis(glm::radians(frame.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    return frame;
}

engine::SceneObject& AddStatic(Context& context, engine::SceneObject* parent, std::string name,
                               const engine::MeshBuilder& mesh,
                               const engine::MaterialPtr& material) {
    engine::SceneObject& object =
        parent ? AddChild(*parent, std::move(name)) : context.scene.CreateObject(std::move(name));
    if (mesh.VertexCount() > 0)
        AddRenderer(object, mesh.Build(), material);
    return object;
}

engine::SceneObject& AddBoxCollider(Context& /*context*/, engine::SceneObject& parent,
                                    std::string name, const glm::vec3& bottomCenter,
                                    const float yaw, const glm::vec3& size, const int layer) {
    engine::SceneObject& object =
        AddChild(parent, std::move(name), bottomCenter, {0.0f, yaw, 0.0f});
    object.SetLayer(layer);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    return object;
}

engine::SceneObject& BuildFloor(Context& context, engine::SceneObject& parent, std::string name,
                                const FloorArea& area, const float top, const glm::vec4& color,
                                const glm::vec4& alternate, const float tile) {
    constexpr float depth = 0.2f;
    engine::MeshBuilder builder;
    const glm::vec2 size = area.max - area.min;
    // Tiles are stretched or squeezed to fit a whole number: 5.4 m with tiles of 1 m gives 5
    // columns of 1.08 m. A strip narrower than half a tile still gets one.
    const int columns = std::max(1, static_cast<int>(std::round(size.x / tile)));
    const int rows = std::max(1, static_cast<int>(std::round(size.y / tile)));
    const glm::vec2 step = size / glm::vec2(float(columns), float(rows));
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const glm::vec2 low = area.min + step * glm::vec2(float(i), float(j));
            AddBlock(builder, Flat(low, top - 0.05f), Flat(low + step, top),
                     (i + j) % 2 == 0 ? color : alternate);
        }
    }
    engine::SceneObject& floor =
        AddStatic(context, &parent, std::move(name), builder, context.Materials().opaque);
    floor.SetLayer(context.Layers().ground);
    auto& collider = floor.AddComponent<engine::BoxCollider>();
    collider.SetSize({size.x, depth, size.y});
    collider.SetCenter(Flat(area.Center(), top - depth * 0.5f));
    return floor;
}

void BuildCeiling(Context& context, engine::SceneObject& parent, const FloorArea& area) {
    const ShopLayout& shop = context.layout.shop;
    // The ceiling reaches half a wall beyond the area, to the outer faces of walls that run along
    // its edge; the roof slab lies on top of it and overhangs by another 0.15.
    const float reach = shop.wallThickness * 0.5f;
    engine::MeshBuilder ceiling;
    AddBlock(ceiling, Flat(area.min - glm::vec2(reach), shop.wallHeight - 0.06f),
             Flat(area.max + glm::vec2(reach), shop.wallHeight), shop.ceilingColor);
    AddStatic(context, &parent, "Ceiling", ceiling, context.Materials().ceiling);
    engine::MeshBuilder roof;
    AddBlock(roof, Flat(area.min - glm::vec2(reach + 0.15f), shop.wallHeight),
             Flat(area.max + glm::vec2(reach + 0.15f), shop.wallHeight + 0.25f), roofColor);
    AddStatic(context, &parent, "Roof", roof, context.Materials().outdoors);
}

void BuildWall(Context& context, engine::SceneObject& parent, const WallSegment& wall,
               const glm::vec2 inside, engine::MeshBuilder& opaque, engine::MeshBuilder& glass) {
    const ShopLayout& shop = context.layout.shop;
    const WallFrame frame = FrameOf(wall, inside);
    const glm::vec3 endPoint = frame.At(frame.length, 0.0f, 0.0f);
    const glm::vec2 start(frame.origin.x, frame.origin.z);
    const glm::vec2 end(endPoint.x, endPoint.z);
    // Both flags go with the frame's ends, so they are tested at the frame's points: after a swap
    // joinedFrom speaks of wall.to.
    const bool joinedFrom = Joined(context, start, wall);
    const bool joinedTo = Joined(context, end, wall);
    if (wall.glass)
        AddWindows(opaque, glass, context, frame, joinedFrom, joinedTo);
    else
        AddSolid(opaque, context, frame, {0.0f, frame.length}, {0.0f, shop.wallHeight}, joinedFrom,
                 joinedTo);

    const glm::vec3 middle = frame.At(frame.length * 0.5f, 0.0f, 0.0f);
    // The blocks above are in scene coordinates, but the collider is a child and needs the
    // parent's. The yaw is passed on unconverted, so the parent has to stand unturned.
    const glm::vec3 local = parent.GetTransform().InverseTransformPoint(middle);
    engine::SceneObject& object =
        AddBoxCollider(context, parent, wall.glass ? "Window" : "Wall", local, frame.yaw,
                       {frame.length, shop.wallHeight, shop.wallThickness}, 0);
    // A trigger a little thicker than the wall, so that nothing is used through it.
    engine::SceneObject& blocker = AddChild(object, "Interaction Blocker");
    blocker.SetLayer(context.Layers().interactable);
    auto& volume = blocker.AddComponent<engine::BoxCollider>();
    // It stands out 0.05 on either side of the wall's own collider, so a ray from either side
    // meets it first; being a trigger, it does not hold up bodies.
    volume.SetSize({frame.length, shop.wallHeight, shop.wallThickness + 0.1f});
    volume.SetCenter({0.0f, shop.wallHeight * 0.5f, 0.0f});
    volume.SetIsTrigger(true);
    context.store.blockers.emplace_back(blocker);
}

void BuildLamps(Context& context, engine::SceneObject& parent,
                const std::vector<glm::vec3>& lamps) {
    const LampSet& set = context.layout.shop.lamps;
    engine::MeshBuilder fittings;
    for (const glm::vec3& at : lamps)
        AddBlock(fittings, at + glm::vec3(-0.6f, -0.04f, -0.15f), at + glm::vec3(0.6f, 0.0f, 0.15f),
                 glm::vec4(1.0f));
    engine::SceneObject& group =
        AddStatic(context, &parent, "Lamps", fittings, context.Materials().lampGlow);
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        // The light hangs 0.3 below the fitting's top, clear of the box, whose underside is at
        // 0.04.
        const glm::vec3 local =
            group.GetTransform().InverseTransformPoint(lamps[i] - glm::vec3(0, 0.3f, 0));
        engine::SceneObject& lamp = AddChild(group, "Lamp Light " + std::to_string(i + 1), local);
        auto& light = lamp.AddComponent<engine::Light>(engine::LightType::Point);
        light.SetColor(set.color);
        light.SetRange(set.range);
        light.SetIntensity(set.intensity);
        context.store.shopLights.emplace_back(lamp);
    }
}

void BuildShop(Context& context) {
    const ShopLayout& layout = context.layout.shop;
    engine::SceneObject& shop = context.scene.CreateObject("Shop");
    BuildFloor(context, shop, "Floor", layout.floor, 0.0f, layout.floorColor,
               layout.floorAlternateColor, 1.0f);
    engine::MeshBuilder opaque;
    engine::MeshBuilder glass;
    for (const WallSegment& wall : layout.walls)
        BuildWall(context, shop, wall, layout.floor.Center(), opaque, glass);
    BuildEntrance(context, shop, opaque);
    // The entrance has to be in the builder by now, as its header is split along with the walls.
    // The glass is left whole.
    const WallSides sides = SplitWallSides(opaque, layout.floor.Center());
    AddStatic(context, &shop, "Walls", sides.inside, context.Materials().opaque);
    AddStatic(context, &shop, "Walls Outside", sides.outside, context.Materials().outdoors);
    AddStatic(context, &shop, "Windows", glass, context.Materials().glass);
    BuildCeiling(context, shop, layout.floor);
    BuildLamps(context, shop, layout.lamps.positions);
}

}  // namespace game::store_scene
