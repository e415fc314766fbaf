// Open furniture: shelving units (white metal, a back panel, coloured price rails) and
// wire racks (grey posts and decks).
#include "game/content/furniture_meshes.h"
#include "game/content/mesh_parts.h"

namespace game {
namespace {

// The rail in front of the board under a room, in the accent colour.
void AddPriceRail(engine::MeshBuilder& builder, const ShelfRoom& room, const float halfDepth,
                  const float halfWidth, const float board, const glm::vec4& color) {
    // The rail covers the board's front edge and a little more. With the room's origin at height
    // 0.5 and a board of 0.03 it runs from 0.45 to 0.512.
    const float low = room.origin.y - board - 0.02f;
    AddBlock(builder, {-halfWidth, low, halfDepth - 0.02f},
             {halfWidth, room.origin.y + 0.012f, halfDepth}, color);
}

}  // namespace

void MakeShelvingMeshes(const FurnitureLayout& layout, FurnitureMeshes& meshes) {
    const glm::vec3& size = layout.model.size;
    const glm::vec3 half = size * 0.5f;
    const glm::vec4 body = layout.model.bodyColor;
    const glm::vec4 accent = layout.model.accentColor;
    const glm::vec4 frame = Shade(body, 0.86f);
    engine::MeshBuilder builder;

    // The unit is centred on x and z and stands on y = 0, with its front towards +z. The plinth
    // ends 0.01 behind the front faces of the side panels.
    AddBlock(builder, {-half.x, 0.0f, -half.z}, {half.x, layout.plinth, half.z - 0.01f},
             {0.36f, 0.38f, 0.42f, 1.0f});
    AddBlock(builder, {-half.x, 0.0f, -half.z}, {half.x, size.y, -half.z + layout.back},
             Shade(body, 0.93f));
    // For x = 1 the first corner has the larger x, so AddBlock has to accept its corners in either
    // order. The rack's posts need the same on z.
    for (const float x : {-1.0f, 1.0f}) {
        AddBlock(builder, {x * half.x, 0.0f, -half.z}, {x * (half.x - layout.side), size.y, half.z},
                 frame);
    }
    AddBlock(builder, {-half.x, size.y - layout.top, -half.z}, {half.x, size.y, half.z}, accent);

    const float innerHalf = half.x - layout.side;
    for (const ShelfRoom& room : layout.shelves) {
        // A room's origin lies on top of its board, so the board hangs below it. It ends 0.02
        // short of the front, just where the price rail begins.
        AddBlock(builder, {-innerHalf, room.origin.y - layout.board, -half.z + layout.back},
                 {innerHalf, room.origin.y, half.z - 0.02f}, body);
        AddPriceRail(builder, room, half.z, innerHalf, layout.board, accent);
    }
    meshes.body = builder.Build();
}

void MakeRackMeshes(const FurnitureLayout& layout, FurnitureMeshes& meshes) {
    const glm::vec3& size = layout.model.size;
    const glm::vec3 half = size * 0.5f;
    const glm::vec4 deck = layout.model.bodyColor;
    const glm::vec4 post = layout.model.accentColor;
    const float s = layout.side;
    engine::MeshBuilder builder;

    for (const float x : {-1.0f, 1.0f}) {
        for (const float z : {-1.0f, 1.0f}) {
            AddBlock(builder, {x * half.x, 0.0f, z * half.z},
                     {x * (half.x - s), size.y, z * (half.z - s)}, post);
        }
        // A cross brace on each end frame, inside the posts.
        const float braceX = x * (half.x - s * 0.5f);
        // Half a post's width inside the posts' inner faces: with half.z = 0.3 and s = 0.04 the
        // braces end at 0.24, the posts at 0.26.
        const float braceZ = half.z - s * 1.5f;
        // The braces end at the last shelf in the list. The empty case needs its own height, since
        // back() on an empty list is undefined.
        const float braceTop = layout.shelves.empty() ? size.y : layout.shelves.back().origin.y;
        AddBar(builder, {braceX, layout.plinth, -braceZ}, {braceX, braceTop, braceZ}, s * 0.3f,
               post);
        AddBar(builder, {braceX, layout.plinth, braceZ}, {braceX, braceTop, -braceZ}, s * 0.3f,
               post);
    }
    const float innerHalf = half.x - s;
    for (const ShelfRoom& room : layout.shelves) {
        const float floor = room.origin.y;
        AddBlock(builder, {-innerHalf, floor - layout.board, -half.z + s},
                 {innerHalf, floor, half.z - s}, Shade(deck, 0.9f));
        // Wire slats read as a wire deck against the solid one under them.
        for (int slat = 0; slat < 5; ++slat) {
            // Centres each slat in one of five equal strips between the posts. With size.z = 0.6
            // and s = 0.05 the strips are 0.1 deep and the centres run from -0.2 to 0.2.
            const float z = -half.z + s + (size.z - 2.0f * s) * (float(slat) + 0.5f) / 5.0f;
            AddBlock(builder, {-innerHalf, floor, z - 0.006f},
                     {innerHalf, floor + 0.004f, z + 0.006f}, deck);
        }
        // A fixed colour, because the rack's accent colour is already that of its posts.
        AddPriceRail(builder, room, half.z, innerHalf, layout.board, {0.93f, 0.36f, 0.2f, 1.0f});
        // Fills the gap between the back posts, behind the deck, which starts one post's width
        // further in.
        AddBlock(builder, {-innerHalf, floor - layout.board, -half.z},
                 {innerHalf, floor, -half.z + s}, post);
    }
    meshes.body = builder.Build();
}

}  // namespace game
