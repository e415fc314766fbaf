// Cold cabinets: the upright fridge with swinging glass doors and the chest freezer with
// sliding frosted lids. Both glow cool inside.
#include "game/content/furniture_meshes.h"
#include "game/content/mesh_parts.h"

namespace game {
namespace {

const glm::vec4 grille{0.22f, 0.24f, 0.27f, 1.0f};
const glm::vec4 wire{0.8f, 0.84f, 0.88f, 1.0f};
const glm::vec4 handle{0.7f, 0.73f, 0.77f, 1.0f};
const glm::vec4 white(1.0f);

// A door: a frame around its pane and a handle along its free edge [door box in its pivot's
// frame; the free edge on the -x side when hingeOnPlusX].
void AddDoorFrame(engine::MeshBuilder& builder, const FurnitureDoor& door, const bool hingeOnPlusX,
                  const glm::vec4& color) {
    // The bottom rail is half as wide again as the others: 6 cm against 4 cm.
    constexpr float rail = 0.04f;
    // The frame stops 15 mm short of the door box's front. The handle fills that gap, so frame and
    // handle together stay within door.min and door.max.
    const float frontZ = door.max.z - 0.015f;
    const glm::vec3 min = door.min;
    const glm::vec3 max{door.max.x, door.max.y, frontZ};
    AddBlock(builder, min, {max.x, min.y + rail * 1.5f, max.z}, color);
    AddBlock(builder, {min.x, max.y - rail, min.z}, max, color);
    AddBlock(builder, min, {min.x + rail, max.y, max.z}, color);
    AddBlock(builder, {max.x - rail, min.y, min.z}, max, color);
    // Centres the handle on the upright at the free edge, 2 cm in from the door's side. Its height
    // runs from 30% to 75% of max.y, measured from the pivot's y = 0 and not from the door's lower
    // edge.
    const float handleX = hingeOnPlusX ? min.x + rail * 0.5f : max.x - rail * 0.5f;
    AddBlock(builder, {handleX - 0.012f, max.y * 0.3f, frontZ},
             {handleX + 0.012f, max.y * 0.75f, door.max.z}, handle);
}

// The glass of an upright door, inside its frame.
engine::MeshPtr MakeUprightPane(const FurnitureDoor& door, const float inset) {
    engine::MeshBuilder builder;
    // The pane is 6 mm thick and its centre lies 4 mm behind the middle of the door's depth.
    const float z = (door.min.z + door.max.z) * 0.5f - 0.004f;
    AddBlock(builder, {door.min.x + inset, door.min.y + inset, z - 0.003f},
             {door.max.x - inset, door.max.y - inset, z + 0.003f}, white);
    return builder.Build();
}

// The glass of a lying lid, inside its frame.
engine::MeshPtr MakeLyingPane(const FurnitureDoor& lid, const float inset) {
    engine::MeshBuilder builder;
    // Here the thin axis is y: 6 mm of glass, centred in the lid's height.
    const float y = (lid.min.y + lid.max.y) * 0.5f;
    AddBlock(builder, {lid.min.x + inset, y - 0.003f, lid.min.z + inset},
             {lid.max.x - inset, y + 0.003f, lid.max.z - inset}, white);
    return builder.Build();
}

engine::MeshPtr MakeFridgeDoor(const FurnitureDoor& door, const bool hingeOnPlusX,
                               const glm::vec4& color) {
    engine::MeshBuilder builder;
    AddDoorFrame(builder, door, hingeOnPlusX, color);
    return builder.Build();
}

// A sliding lid: a frame along its two long edges and a grip at its inner end.
engine::MeshPtr MakeFreezerLid(const FurnitureDoor& lid, const glm::vec4& color) {
    // Four rails of the lid's full height, 3 cm wide, one along each edge. They overlap at the
    // corners, which doesn't show as they share one colour.
    engine::MeshBuilder builder;
    constexpr float rail = 0.03f;
    AddBlock(builder, lid.min, {lid.max.x, lid.max.y, lid.min.z + rail}, color);
    AddBlock(builder, {lid.min.x, lid.min.y, lid.max.z - rail}, lid.max, color);
    AddBlock(builder, lid.min, {lid.min.x + rail, lid.max.y, lid.max.z}, color);
    AddBlock(builder, {lid.max.x - rail, lid.min.y, lid.min.z}, lid.max, color);
    return builder.Build();
}

}  // namespace

// Fills the body, glow, door and pane meshes from the layout. The body is built from the floor up,
// its inner parts spanning the width between the side walls; the doors are built in their own
// pivots' frames and so are meshes apart.
void MakeFridgeMeshes(const FurnitureLayout& layout, FurnitureMeshes& meshes) {
    const glm::vec3& size = layout.model.size;
    const glm::vec3 half = size * 0.5f;
    const glm::vec4 body = layout.model.bodyColor;
    const glm::vec4 accent = layout.model.accentColor;
    const glm::vec4 lining{0.9f, 0.95f, 1.0f, 1.0f};
    const float s = layout.side;
    engine::MeshBuilder builder;

    AddBlock(builder, {-half.x, 0.0f, -half.z}, {half.x, layout.plinth, half.z}, grille);
    AddBlock(builder, {-half.x + 0.02f, 0.03f, half.z - 0.001f},
             {half.x - 0.02f, layout.plinth - 0.03f, half.z}, Shade(grille, 0.6f));
    // Mirrors one wall to both sides. With half.x = 0.6 and s = 0.05 the x values run from -0.6 to
    // -0.55 and from 0.6 to 0.55, so on the +x side the first corner has the larger x.
    for (const float x : {-1.0f, 1.0f})
        AddBlock(builder, {x * half.x, layout.plinth, -half.z}, {x * (half.x - s), size.y, half.z},
                 body);
    AddBlock(builder, {-half.x + s, layout.plinth, -half.z},
             {half.x - s, size.y, -half.z + layout.back}, body);
    // The header carries a lit band in the accent colour.
    AddBlock(builder, {-half.x + s, size.y - layout.top, -half.z}, {half.x - s, size.y, half.z},
             body);
    // Covers the middle half of the header's height and stands 1 mm proud of it, so that the two
    // faces don't lie in one plane. A header 0.2 high gets a band from 0.15 to 0.05 below the top.
    AddBlock(builder, {-half.x + s, size.y - layout.top * 0.75f, half.z},
             {half.x - s, size.y - layout.top * 0.25f, half.z + 0.001f}, accent);
    // A floor 1 cm thick, ending 4 cm behind the front; the glow sheet starts at its upper face.
    AddBlock(builder, {-half.x + s, layout.plinth, -half.z + layout.back},
             {half.x - s, layout.plinth + 0.01f, half.z - 0.04f}, lining);
    // A room's origin is the middle of its floor in z, so the board hangs below origin.y, leaving
    // the room's height free, and ends at the room's front edge.
    for (const ShelfRoom& room : layout.shelves) {
        AddBlock(builder, {-half.x + s, room.origin.y - layout.board, -half.z + layout.back},
                 {half.x - s, room.origin.y, room.origin.z + room.size.z * 0.5f}, wire);
        // The strip along the shelf's front edge reaches 18 mm below the board and 1 cm above its
        // surface. With a board of 0.02 it is 0.048 high.
        AddBlock(builder,
                 {-half.x + s, room.origin.y - layout.board - 0.018f,
                  room.origin.z + room.size.z * 0.5f - 0.012f},
                 {half.x - s, room.origin.y + 0.01f, room.origin.z + room.size.z * 0.5f}, accent);
    }
    meshes.body = builder.Build();

    // The glow is a mesh of its own: a sheet 4 mm thick on the back panel, from the floor lining
    // up to the header.
    engine::MeshBuilder glow;
    AddBlock(glow, {-half.x + s, layout.plinth + 0.01f, -half.z + layout.back},
             {half.x - s, size.y - layout.top, -half.z + layout.back + 0.004f}, white);
    meshes.glow = glow.Build();

    const glm::vec4 frame = Shade(body, 0.9f);
    // The left door hinges on +x and has its handle at -x; the right door mirrors it. The panes'
    // inset of 0.035 is less than the 0.04 rail, so their edges run 5 mm into the frame and leave
    // no gap.
    meshes.doorLeft = MakeFridgeDoor(layout.doorLeft, true, frame);
    meshes.paneLeft = MakeUprightPane(layout.doorLeft, 0.035f);
    // With a single door, doorRight and paneRight stay as the caller passed them in.
    if (layout.hasDoorRight) {
        meshes.doorRight = MakeFridgeDoor(layout.doorRight, false, frame);
        meshes.paneRight = MakeUprightPane(layout.doorRight, 0.035f);
    }
}

// Fills the same fields as the fridge, but the inside opens upwards: layout.plinth is the height
// of the chest's inner floor, and has to lie above the 0.1 of the dark base.
void MakeFreezerMeshes(const FurnitureLayout& layout, FurnitureMeshes& meshes) {
    const glm::vec3& size = layout.model.size;
    const glm::vec3 half = size * 0.5f;
    const glm::vec4 body = layout.model.bodyColor;
    const glm::vec4 frost = layout.model.accentColor;
    const glm::vec4 lining = Shade(frost, 1.05f);
    const float s = layout.side;
    engine::MeshBuilder builder;

    AddBlock(builder, {-half.x, 0.0f, -half.z}, {half.x, 0.1f, half.z}, grille);
    AddBlock(builder, {-half.x, 0.1f, -half.z}, {half.x, layout.plinth, half.z}, body);
    for (const float z : {-1.0f, 1.0f})
        AddBlock(builder, {-half.x, layout.plinth, z * half.z}, {half.x, size.y, z * (half.z - s)},
                 body);
    // The end walls are shortened by s at both ends to fit between the long walls, so the four
    // don't overlap at the corners.
    for (const float x : {-1.0f, 1.0f})
        AddBlock(builder, {x * half.x, layout.plinth, -half.z + s},
                 {x * (half.x - s), size.y, half.z - s}, body);
    // A frost-blue band round the chest and a rim on top.
    AddBlock(builder, {-half.x - 0.001f, size.y * 0.45f, half.z - 0.01f},
             {half.x + 0.001f, size.y * 0.55f, half.z + 0.001f}, frost);
    for (const float z : {-1.0f, 1.0f})
        AddBlock(builder, {-half.x, size.y - 0.012f, z * half.z},
                 {half.x, size.y, z * (half.z - s)}, frost);
    // Baskets: a divider between the rooms and a low lip round each.
    for (std::size_t i = 0; i + 1 < layout.shelves.size(); ++i) {
        // A divider stands at the +x edge of each room but the last, so three rooms get two, and
        // one room or none gets none. This needs the rooms in order of rising x. A room at x =
        // -0.4 and 0.5 wide puts it at -0.15.
        const ShelfRoom& room = layout.shelves[i];
        const float x = room.origin.x + room.size.x * 0.5f;
        AddBlock(builder, {x - 0.008f, room.origin.y, -room.size.z * 0.5f},
                 {x + 0.008f, room.origin.y + room.size.y * 0.5f, room.size.z * 0.5f}, lining);
    }
    meshes.body = builder.Build();

    engine::MeshBuilder glow;
    AddBlock(glow, {-half.x + s, layout.plinth - 0.012f, -half.z + s},
             {half.x - s, layout.plinth, half.z - s}, white);
    meshes.glow = glow.Build();

    // Both lids are built without asking hasDoorRight, so a freezer's layout must fill in both.
    // The pane inset of 0.025 again stays 5 mm inside the 0.03 rail.
    meshes.doorLeft = MakeFreezerLid(layout.doorLeft, body);
    meshes.doorRight = MakeFreezerLid(layout.doorRight, body);
    meshes.paneLeft = MakeLyingPane(layout.doorLeft, 0.025f);
    meshes.paneRight = MakeLyingPane(layout.doorRight, 0.025f);
}

}  // namespace game
