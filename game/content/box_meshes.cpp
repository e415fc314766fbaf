#include "game/content/box_meshes.h"

#include <glm/common.hpp>

#include "game/content/mesh_parts.h"

namespace game {
namespace {

const glm::vec4 tapeColor{0.86f, 0.78f, 0.6f, 1.0f};

}  // namespace

glm::vec3 BoxShape::Wall() const {
    return glm::clamp((outerSize - innerSize) * 0.5f, glm::vec3(0.002f), glm::vec3(0.012f));
}

float BoxShape::LidThickness() const {
    return glm::clamp(Wall().y, 0.003f, 0.008f);
}

engine::MeshPtr MakeBoxShellMesh(const BoxShape& shape) {
    const glm::vec3 half = shape.outerSize * 0.5f;
    const glm::vec3 wall = shape.Wall();
    const float height = shape.outerSize.y;
    const glm::vec4 inside = Shade(shape.color, 0.78f);
    engine::MeshBuilder builder;
    // The floor sits under the items, which stand on y = 0 of the box.
    AddBlock(builder, {-half.x, 0.0f, -half.z}, {half.x, wall.y, half.z}, inside);
    AddBlock(builder, {-half.x, 0.0f, half.z - wall.z}, {half.x, height, half.z}, shape.color);
    AddBlock(builder, {-half.x, 0.0f, -half.z}, {half.x, height, -half.z + wall.z}, shape.color);
    AddBlock(builder, {half.x - wall.x, 0.0f, -half.z + wall.z}, {half.x, height, half.z - wall.z},
             Shade(shape.color, 0.94f));
    AddBlock(builder, {-half.x, 0.0f, -half.z + wall.z},
             {-half.x + wall.x, height, half.z - wall.z}, Shade(shape.color, 0.94f));
    // A printed band round the outside reads as a shipping label from a distance.
    const float bandLow = height * 0.42f;
    const float bandHigh = height * 0.58f;
    AddBlock(builder, {-half.x * 0.5f, bandLow, half.z}, {half.x * 0.5f, bandHigh, half.z + 0.001f},
             tapeColor);
    return builder.Build();
}

engine::MeshPtr MakeBoxLidMesh(const BoxShape& shape, const BoxLid lid) {
    const float t = shape.LidThickness();
    const bool sideLid = lid == BoxLid::Left || lid == BoxLid::Right;
    // Front and back lids span the width and half the depth; side lids the depth and half
    // the width. Hinges sit one thickness outside the walls, so a lid reaches the middle.
    const float span = sideLid ? shape.outerSize.z : shape.outerSize.x;
    const float length = (sideLid ? shape.outerSize.x : shape.outerSize.z) * 0.5f + t;
    // Thickness grows towards the lid's closed "up": local +z (front), -z (back), +x (left),
    // -x (right); open, it faces the wall, which the hinge's offset keeps it clear of.
    const float up = (lid == BoxLid::Front || lid == BoxLid::Left) ? 1.0f : -1.0f;
    engine::MeshBuilder builder;
    if (sideLid) {
        AddBlock(builder, {0.0f, 0.0f, -span * 0.5f}, {up * t, length, span * 0.5f},
                 Shade(shape.color, 0.92f));
    } else {
        const float tape = glm::min(0.05f, length * 0.3f);
        AddBlock(builder, {-span * 0.5f, 0.0f, 0.0f}, {span * 0.5f, length - tape, up * t},
                 shape.color);
        AddBlock(builder, {-span * 0.5f, length - tape, 0.0f}, {span * 0.5f, length, up * t},
                 tapeColor);
    }
    return builder.Build();
}

glm::vec3 BoxLidHinge(const BoxShape& shape, const BoxLid lid) {
    const glm::vec3 half = shape.outerSize * 0.5f;
    const float t = shape.LidThickness();
    // The side lids close first and lie on the rim; the front and back lids on top of them.
    switch (lid) {
        case BoxLid::Front:
            return {0.0f, shape.outerSize.y + t, half.z + t};
        case BoxLid::Back:
            return {0.0f, shape.outerSize.y + t, -half.z - t};
        case BoxLid::Left:
            return {half.x + t, shape.outerSize.y, 0.0f};
        case BoxLid::Right:
            return {-half.x - t, shape.outerSize.y, 0.0f};
    }
    return glm::vec3(0.0f);
}

glm::vec3 BoxLidClosedAngles(const BoxLid lid) {
    switch (lid) {
        case BoxLid::Front:
            return {-90.0f, 0.0f, 0.0f};
        case BoxLid::Back:
            return {90.0f, 0.0f, 0.0f};
        case BoxLid::Left:
            return {0.0f, 0.0f, 90.0f};
        case BoxLid::Right:
            return {0.0f, 0.0f, -90.0f};
    }
    return glm::vec3(0.0f);
}

}  // namespace game
