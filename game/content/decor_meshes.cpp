// Decorative furniture: a potted plant, a bench, a litter bin, a promotional sign and a
// floor mat. Each fills its model's size.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/procedural_mesh.h"
#include "game/content/furniture_meshes.h"
#include "game/content/mesh_parts.h"

namespace game {
namespace {

using Shape = FurnitureModel::Shape;

// An ellipsoid of these half-sizes centred at center.
void AddBlob(engine::MeshBuilder& builder, const glm::vec3& center, const glm::vec3& half,
             const glm::vec4& color) {
    // The matrix scales first and then moves, so the centre is not stretched along with the
    // sphere. The sphere has radius 1, which makes the scale factors the half sizes themselves.
    const glm::mat4 pose = glm::scale(glm::translate(glm::mat4(1.0f), center), half);
    builder.Append(*engine::MakeSphere(1.0f, 12, 8), pose, color);
}

// The pot takes the lowest 32 % of the height and the foliage the rest. The offsets and sizes are
// fractions chosen so that the leaves end exactly at the model's top and sides.
void AddPlant(engine::MeshBuilder& builder, const glm::vec3& size, const glm::vec4& leaves,
              const glm::vec4& pot) {
    const glm::vec2 half(size.x * 0.5f, size.z * 0.5f);
    const float potHeight = size.y * 0.32f;
    AddFrustum(builder, {{0.0f, 0.0f, 0.0f}, potHeight, half * 0.62f, half * 0.8f, 12}, pot);
    AddFrustum(builder, {{0.0f, potHeight, 0.0f}, 0.02f, half * 0.84f, half * 0.84f, 12},
               Shade(pot, 0.85f));
    // A thin disc of soil on top of the pot's rim, hence the 0.02 that the rim is high. It is
    // narrower than the rim, which stays visible as a ring.
    AddFrustum(builder, {{0.0f, potHeight + 0.02f, 0.0f}, 0.005f, half * 0.74f, half * 0.74f, 12},
               {0.3f, 0.22f, 0.15f, 1.0f});
    AddBar(builder, {0.0f, potHeight, 0.0f}, {0.0f, size.y * 0.7f, 0.0f}, 0.02f,
           {0.35f, 0.45f, 0.2f, 1.0f});
    // For a plant 1 m high the pot ends at 0.32 and the crown is 0.68. The top blob is centred at
    // 0.796 with a half height of 0.204, so it spans 0.592 to 1.0 and hides the stem's end at 0.7.
    const float crown = size.y - potHeight;
    AddBlob(builder, {0.0f, size.y - crown * 0.3f, 0.0f},
            {half.x * 0.7f, crown * 0.3f, half.y * 0.7f}, leaves);
    // Offset and half size add up to the half width (0.35 + 0.65), so this blob and its mirror
    // image just touch the model's sides. The pair along z below does the same for the depth. The
    // differing shades keep the overlapping blobs apart to the eye.
    AddBlob(builder, {half.x * 0.35f, potHeight + crown * 0.45f, 0.0f},
            {half.x * 0.65f, crown * 0.28f, half.y * 0.7f}, Shade(leaves, 0.85f));
    AddBlob(builder, {-half.x * 0.35f, potHeight + crown * 0.5f, 0.0f},
            {half.x * 0.65f, crown * 0.28f, half.y * 0.7f}, Shade(leaves, 0.92f));
    AddBlob(builder, {0.0f, potHeight + crown * 0.42f, half.y * 0.35f},
            {half.x * 0.6f, crown * 0.26f, half.y * 0.65f}, Shade(leaves, 1.08f));
    AddBlob(builder, {0.0f, potHeight + crown * 0.42f, -half.y * 0.35f},
            {half.x * 0.6f, crown * 0.26f, half.y * 0.65f}, Shade(leaves, 0.8f));
}

void AddBench(engine::MeshBuilder& builder, const glm::vec3& size, const glm::vec4& wood,
              const glm::vec4& metal) {
    const glm::vec3 half = size * 0.5f;
    const float seat = size.y * 0.84f;
    for (const float x : {-1.0f, 1.0f}) {
        const float inner = half.x - 0.12f;
        AddBlock(builder, {x * inner, 0.0f, -half.z + 0.04f},
                 {x * (inner - 0.05f), seat, half.z - 0.04f}, metal);
    }
    constexpr int slats = 4;
    // Each slat gives up 1 cm on both long edges, which leaves 2 cm between neighbours. A seat 0.4
    // m deep has a pitch of 0.1 m and slats of 8 cm; a depth of 8 cm or less would leave them no
    // width.
    const float pitch = size.z / float(slats);
    for (int i = 0; i < slats; ++i) {
        const float z = -half.z + pitch * float(i);
        AddBlock(builder, {-half.x, seat, z + 0.01f}, {half.x, size.y, z + pitch - 0.01f},
                 Shade(wood, i % 2 == 0 ? 1.0f : 0.92f));
    }
}

// Body, rim and lid are stacked without gaps: 0.86 + 0.06 + 0.08 of the height. Only the rim spans
// the full footprint, so it stands out over the body and the lid.
void AddBin(engine::MeshBuilder& builder, const glm::vec3& size, const glm::vec4& body,
            const glm::vec4& rim) {
    const glm::vec2 half(size.x * 0.5f, size.z * 0.5f);
    AddFrustum(builder, {{0.0f, 0.0f, 0.0f}, size.y * 0.86f, half * 0.85f, half * 0.96f, 12}, body);
    AddFrustum(builder, {{0.0f, size.y * 0.86f, 0.0f}, size.y * 0.06f, half, half, 12}, rim);
    AddFrustum(builder,
               {{0.0f, size.y * 0.92f, 0.0f}, size.y * 0.08f, half * 0.9f, half * 0.5f, 12},
               Shade(rim, 1.2f));
}

// The foot's 4 cm and the board's 6 cm thickness are fixed, while the board's width and height
// follow the model. The post fills the space between foot and board, which needs a sign taller
// than 0.1 m.
void AddSign(engine::MeshBuilder& builder, const glm::vec3& size, const glm::vec4& board,
             const glm::vec4& print) {
    const glm::vec3 half = size * 0.5f;
    AddBlock(builder, {-half.x, 0.0f, -half.z}, {half.x, 0.04f, half.z},
             {0.3f, 0.32f, 0.35f, 1.0f});
    AddBlock(builder, {-0.02f, 0.04f, -0.02f}, {0.02f, size.y * 0.4f, 0.02f},
             {0.5f, 0.52f, 0.55f, 1.0f});
    const float boardLow = size.y * 0.4f;
    AddBlock(builder, {-half.x, boardLow, -0.03f}, {half.x, size.y, 0.03f}, board);
    // The print is a 1 mm slab lying on each face of the board, from -0.031 to -0.030 at the back
    // and from 0.030 to 0.031 at the front. Standing proud of the board keeps the two surfaces
    // from flickering into each other.
    for (const float z : {-0.031f, 0.03f}) {
        AddBlock(builder, {-half.x * 0.8f, boardLow + (size.y - boardLow) * 0.55f, z},
                 {half.x * 0.8f, boardLow + (size.y - boardLow) * 0.85f, z + 0.001f}, print);
        AddBlock(builder, {-half.x * 0.6f, boardLow + (size.y - boardLow) * 0.2f, z},
                 {half.x * 0.6f, boardLow + (size.y - boardLow) * 0.42f, z + 0.001f},
                 Shade(print, 0.8f));
    }
}

void AddRug(engine::MeshBuilder& builder, const glm::vec3& size, const glm::vec4& field,
            const glm::vec4& border) {
    const glm::vec3 half = size * 0.5f;
    // Taken from the shorter side so that the border is equally wide all round: a mat of 2 by 1 m
    // gets a 0.1 m border and a field of 1.8 by 0.8 m. The field begins where the border's top
    // ends, so their top faces never share a plane.
    const float edge = std::min(size.x, size.z) * 0.1f;
    AddBlock(builder, {-half.x, 0.0f, -half.z}, {half.x, size.y * 0.8f, half.z}, border);
    AddBlock(builder, {-half.x + edge, size.y * 0.8f, -half.z + edge},
             {half.x - edge, size.y, half.z - edge}, field);
}

}  // namespace

// Sets only the body and leaves the other meshes as they were. The two model colours change
// meaning with the shape: leaves and pot, wood and metal, body and rim, board and print, field and
// border.
void MakeDecorMeshes(const FurnitureLayout& layout, FurnitureMeshes& meshes) {
    const FurnitureModel& model = layout.model;
    engine::MeshBuilder builder;
    switch (model.shape) {
        case Shape::Plant:
            AddPlant(builder, model.size, model.bodyColor, model.accentColor);
            break;
        case Shape::Bench:
            AddBench(builder, model.size, model.bodyColor, model.accentColor);
            break;
        case Shape::Bin:
            AddBin(builder, model.size, model.bodyColor, model.accentColor);
            break;
        case Shape::Sign:
            AddSign(builder, model.size, model.bodyColor, model.accentColor);
            break;
        case Shape::Rug:
            AddRug(builder, model.size, model.bodyColor, model.accentColor);
            break;
        // A shape without a builder of its own still gets something to see, a plain box of the
        // model's size in its body colour.
        default:
            AddBlock(builder, {-model.size.x * 0.5f, 0.0f, -model.size.z * 0.5f},
                     {model.size.x * 0.5f, model.size.y, model.size.z * 0.5f}, model.bodyColor);
    }
    meshes.body = builder.Build();
}

}  // namespace game
