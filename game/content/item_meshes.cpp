#include "game/content/item_meshes.h"

#include <glm/common.hpp>

#include "game/content/mesh_parts.h"

namespace game {
namespace {

using Shape = ProductModel::Shape;

// Proportions of a look, as fractions of the item's height or half-size.
struct Look {
    glm::vec3 size;
    glm::vec4 body;
    glm::vec4 label;
    glm::vec4 cap;
    glm::vec2 half() const { return {size.x * 0.5f, size.z * 0.5f}; }
};

glm::vec4 Shade(const glm::vec4& color, const float factor) {
    return {glm::vec3(color) * factor, color.a};
}

// A stack of frustum rings from the floor up: each ring is (height fraction at its top,
// radius fraction, colour), continuing from the previous ring's top.
struct Ring {
    float top;
    float bottomRadius;
    float topRadius;
    const glm::vec4* color;
};
void AddRings(engine::MeshBuilder& builder, const Look& look, std::initializer_list<Ring> rings) {
    float bottom = 0.0f;
    for (const Ring& ring : rings) {
        Frustum part;
        part.base = {0.0f, bottom * look.size.y, 0.0f};
        part.height = (ring.top - bottom) * look.size.y;
        part.bottomRadii = look.half() * ring.bottomRadius;
        part.topRadii = look.half() * ring.topRadius;
        part.segments = 12;
        AddFrustum(builder, part, *ring.color);
        bottom = ring.top;
    }
}

// A full-width slab of the box between two height fractions.
void AddSlab(engine::MeshBuilder& builder, const Look& look, const float from, const float to,
             const glm::vec4& color, const float widthFraction = 1.0f,
             const float depthFraction = 1.0f) {
    const glm::vec3 half(look.size.x * 0.5f * widthFraction, 0.0f,
                         look.size.z * 0.5f * depthFraction);
    AddBlock(builder, {-half.x, from * look.size.y, -half.z}, {half.x, to * look.size.y, half.z},
             color);
}

void AddPrintedBox(engine::MeshBuilder& builder, const Look& look) {
    AddSlab(builder, look, 0.0f, 0.2f, look.body);
    AddSlab(builder, look, 0.2f, 0.78f, look.label);
    AddSlab(builder, look, 0.78f, 0.92f, look.body);
    AddSlab(builder, look, 0.92f, 1.0f, look.cap);
}

void AddCarton(engine::MeshBuilder& builder, const Look& look) {
    AddSlab(builder, look, 0.0f, 0.18f, look.body);
    AddSlab(builder, look, 0.18f, 0.62f, look.label);
    AddSlab(builder, look, 0.62f, 0.8f, look.body);
    const glm::vec3 half = look.size * 0.5f;
    AddGable(builder, {-half.x, 0.8f * look.size.y, -half.z}, {half.x, 0.95f * look.size.y, half.z},
             look.body);
    AddSlab(builder, look, 0.93f, 1.0f, look.cap, 1.0f, 0.18f);
}

void AddBottle(engine::MeshBuilder& builder, const Look& look) {
    AddRings(builder, look,
             {{0.14f, 0.92f, 1.0f, &look.body},
              {0.52f, 1.0f, 1.0f, &look.label},
              {0.62f, 1.0f, 1.0f, &look.body},
              {0.78f, 1.0f, 0.38f, &look.body},
              {0.88f, 0.34f, 0.34f, &look.body},
              {1.0f, 0.42f, 0.42f, &look.cap}});
}

void AddCan(engine::MeshBuilder& builder, const Look& look) {
    const glm::vec4 rim = Shade(look.cap, 0.9f);
    AddRings(builder, look,
             {{0.06f, 0.9f, 1.0f, &rim},
              {0.22f, 1.0f, 1.0f, &look.body},
              {0.8f, 1.0f, 1.0f, &look.label},
              {0.94f, 1.0f, 1.0f, &look.body},
              {1.0f, 1.0f, 0.9f, &rim}});
}

void AddJar(engine::MeshBuilder& builder, const Look& look) {
    AddRings(builder, look,
             {{0.2f, 0.94f, 1.0f, &look.body},
              {0.66f, 1.0f, 1.0f, &look.label},
              {0.8f, 1.0f, 0.9f, &look.body},
              {1.0f, 1.0f, 1.0f, &look.cap}});
}

void AddTub(engine::MeshBuilder& builder, const Look& look) {
    AddRings(builder, look,
             {{0.25f, 0.78f, 0.84f, &look.body},
              {0.7f, 0.84f, 0.94f, &look.label},
              {0.84f, 0.94f, 0.97f, &look.body},
              {1.0f, 1.0f, 1.0f, &look.cap}});
}

void AddTube(engine::MeshBuilder& builder, const Look& look) {
    AddRings(builder, look,
             {{0.14f, 0.55f, 0.55f, &look.cap},
              {0.3f, 0.9f, 1.0f, &look.body},
              {0.7f, 1.0f, 0.85f, &look.label},
              {0.9f, 0.85f, 0.55f, &look.body}});
    AddSlab(builder, look, 0.9f, 1.0f, Shade(look.body, 0.9f), 1.0f, 0.3f);
}

void AddBag(engine::MeshBuilder& builder, const Look& look) {
    const glm::vec3 half = look.size * 0.5f;
    const float rounding = glm::min(half.x, half.z) * 0.8f;
    AddRoundedBlock(builder, {-half.x, 0.0f, -half.z * 0.86f},
                    {half.x, 0.9f * look.size.y, half.z * 0.86f}, rounding, look.body);
    // The printed panel on both faces reaches the full depth; the crimp closes the top.
    for (const float side : {-1.0f, 1.0f}) {
        AddBlock(builder, {-half.x * 0.72f, 0.22f * look.size.y, side * half.z * 0.8f},
                 {half.x * 0.72f, 0.72f * look.size.y, side * half.z}, look.label);
    }
    AddSlab(builder, look, 0.88f, 1.0f, look.cap, 1.0f, 0.35f);
}

}  // namespace

engine::MeshPtr MakeItemMesh(const ProductModel& model) {
    if (!model.HasMesh())
        return nullptr;
    const Look look{model.size, model.bodyColor, model.labelColor, model.capColor};
    engine::MeshBuilder builder;
    switch (model.shape) {
        case Shape::Box:
            AddPrintedBox(builder, look);
            break;
        case Shape::Carton:
            AddCarton(builder, look);
            break;
        case Shape::Bottle:
            AddBottle(builder, look);
            break;
        case Shape::Can:
            AddCan(builder, look);
            break;
        case Shape::Jar:
            AddJar(builder, look);
            break;
        case Shape::Bag:
            AddBag(builder, look);
            break;
        case Shape::Tub:
            AddTub(builder, look);
            break;
        case Shape::Tube:
            AddTube(builder, look);
            break;
    }
    return builder.Build();
}

}  // namespace game
