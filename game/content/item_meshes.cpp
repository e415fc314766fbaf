#include "game/content/item_meshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

// An item is built in two parts: the plain body and the printed label, which takes its
// texture coordinates from the label atlas once its shape is known.
struct Parts {
    engine::MeshBuilder body;
    engine::MeshBuilder print;
    engine::MeshBuilder lid;  // printed on top: flat packs show their faces to a look from above
    engine::MeshBuilder& For(const glm::vec4& color, const Look& look) {
        return &color == &look.label ? print : body;
    }
};

// A stack of frustum rings from the floor up: each ring is (height fraction at its top,
// radius fraction, colour), continuing from the previous ring's top.
struct Ring {
    float top;
    float bottomRadius;
    float topRadius;
    const glm::vec4* color;
};
void AddRings(Parts& parts, const Look& look, std::initializer_list<Ring> rings) {
    float bottom = 0.0f;
    for (const Ring& ring : rings) {
        Frustum part;
        part.base = {0.0f, bottom * look.size.y, 0.0f};
        part.height = (ring.top - bottom) * look.size.y;
        part.bottomRadii = look.half() * ring.bottomRadius;
        part.topRadii = look.half() * ring.topRadius;
        part.segments = 12;
        AddFrustum(parts.For(*ring.color, look), part, *ring.color);
        bottom = ring.top;
    }
}

// A full-width slab of the box between two height fractions.
void AddSlab(Parts& parts, const Look& look, const float from, const float to,
             const glm::vec4& color, const float widthFraction = 1.0f,
             const float depthFraction = 1.0f) {
    const glm::vec3 half(look.size.x * 0.5f * widthFraction, 0.0f,
                         look.size.z * 0.5f * depthFraction);
    AddBlock(parts.For(color, look), {-half.x, from * look.size.y, -half.z},
             {half.x, to * look.size.y, half.z}, color);
}

// A printed sticker lying on a top at height fraction `below` .. 1: one whole design, as
// large as fits within half-extents reach (x, z) [m], kept to the design's proportions.
// Round tops pass the inscribed rectangle of their oval.
void AddTopSticker(Parts& parts, const Look& look, const float below, const glm::vec2 reach) {
    const float aspect = float(LabelAtlas::DesignWidth) / float(LabelAtlas::DesignHeight);
    const float halfDepth = glm::min(reach.y, reach.x / aspect);
    const float halfWidth = halfDepth * aspect;
    AddBlock(parts.lid, {-halfWidth, below * look.size.y, -halfDepth},
             {halfWidth, look.size.y, halfDepth}, look.cap);
}

// The largest rectangle of the design's proportions inside an oval of these half-widths.
glm::vec2 InsideOval(const glm::vec2 radii) {
    const float aspect = float(LabelAtlas::DesignWidth) / float(LabelAtlas::DesignHeight);
    const float halfDepth =
        1.0f / std::sqrt(aspect * aspect / (radii.x * radii.x) + 1.0f / (radii.y * radii.y));
    return {halfDepth * aspect, halfDepth};
}

void AddPrintedBox(Parts& parts, const Look& look) {
    AddSlab(parts, look, 0.0f, 0.2f, look.body);
    AddSlab(parts, look, 0.2f, 0.78f, look.label);
    AddSlab(parts, look, 0.78f, 0.92f, look.body);
    // Pizzas and fish fingers lie in a chest freezer: their print is on the lid.
    const bool flat = look.size.y < 0.5f * glm::min(look.size.x, look.size.z);
    const glm::vec3 half = look.size * 0.5f;
    if (flat)
        AddBlock(parts.lid, {-half.x, 0.92f * look.size.y, -half.z}, {half.x, look.size.y, half.z},
                 look.cap);
    else
        AddSlab(parts, look, 0.92f, 1.0f, look.cap);
}

void AddCarton(Parts& parts, const Look& look) {
    AddSlab(parts, look, 0.0f, 0.18f, look.body);
    AddSlab(parts, look, 0.18f, 0.62f, look.label);
    AddSlab(parts, look, 0.62f, 0.8f, look.body);
    const glm::vec3 half = look.size * 0.5f;
    AddGable(parts.body, {-half.x, 0.8f * look.size.y, -half.z},
             {half.x, 0.95f * look.size.y, half.z}, look.body);
    AddSlab(parts, look, 0.93f, 1.0f, look.cap, 1.0f, 0.18f);
}

void AddBottle(Parts& parts, const Look& look) {
    AddRings(parts, look,
             {{0.14f, 0.92f, 1.0f, &look.body},
              {0.52f, 1.0f, 1.0f, &look.label},
              {0.62f, 1.0f, 1.0f, &look.body},
              {0.78f, 1.0f, 0.38f, &look.body},
              {0.88f, 0.34f, 0.34f, &look.body},
              {1.0f, 0.42f, 0.42f, &look.cap}});
}

void AddCan(Parts& parts, const Look& look) {
    const glm::vec4 rim = Shade(look.cap, 0.9f);
    AddRings(parts, look,
             {{0.06f, 0.9f, 1.0f, &rim},
              {0.22f, 1.0f, 1.0f, &look.body},
              {0.8f, 1.0f, 1.0f, &look.label},
              {0.94f, 1.0f, 1.0f, &look.body},
              {1.0f, 1.0f, 0.9f, &rim}});
}

void AddJar(Parts& parts, const Look& look) {
    AddRings(parts, look,
             {{0.2f, 0.94f, 1.0f, &look.body},
              {0.66f, 1.0f, 1.0f, &look.label},
              {0.8f, 1.0f, 0.9f, &look.body},
              {1.0f, 1.0f, 1.0f, &look.cap}});
}

// Tubs stand in fridges and chest freezers, where most of them are seen from above: the
// lid carries the print too, a hair above the lid's rim.
void AddTub(Parts& parts, const Look& look) {
    const float rim = 1.0f - glm::min(0.02f, 0.0015f / look.size.y);
    AddRings(parts, look,
             {{0.25f, 0.78f, 0.84f, &look.body},
              {0.7f, 0.84f, 0.94f, &look.label},
              {0.84f, 0.94f, 0.97f, &look.body},
              {rim, 1.0f, 1.0f, &look.cap}});
    AddTopSticker(parts, look, rim, InsideOval(look.half() * 0.92f));
}

void AddTube(Parts& parts, const Look& look) {
    AddRings(parts, look,
             {{0.14f, 0.55f, 0.55f, &look.cap},
              {0.3f, 0.9f, 1.0f, &look.body},
              {0.7f, 1.0f, 0.85f, &look.label},
              {0.9f, 0.85f, 0.55f, &look.body}});
    AddSlab(parts, look, 0.9f, 1.0f, Shade(look.body, 0.9f), 1.0f, 0.3f);
}

void AddBag(Parts& parts, const Look& look) {
    const glm::vec3 half = look.size * 0.5f;
    const float rounding = glm::min(half.x, half.z) * 0.8f;
    AddRoundedBlock(parts.body, {-half.x, 0.0f, -half.z * 0.86f},
                    {half.x, 0.9f * look.size.y, half.z * 0.86f}, rounding, look.body);
    // The printed panel on both faces reaches the full depth; the crimp closes the top.
    for (const float side : {-1.0f, 1.0f}) {
        AddBlock(parts.print, {-half.x * 0.72f, 0.22f * look.size.y, side * half.z * 0.8f},
                 {half.x * 0.72f, 0.72f * look.size.y, side * half.z}, look.label);
    }
    // The top is folded flat and printed, so that bags standing in a chest freezer read
    // from above as well as from the front.
    const float fold = 1.0f - glm::min(0.02f, 0.0015f / look.size.y);
    AddSlab(parts, look, 0.88f, fold, look.cap, 1.0f, 0.86f);
    AddTopSticker(parts, look, fold, {half.x * 0.94f, half.z * 0.8f});
}

// A face (or a round label's width) this many times taller than wide prints its design
// turned, running up the pack, its top to the left, instead of squeezed to a sliver.
constexpr float portraitRatio = 1.5f;
// Round labels carry each design on the middle of their half, where it faces the viewer;
// the share of a half left at each end in the band's ground.
constexpr float roundMargin = 1.0f / 6.0f;

glm::vec2 GroundUv(const LabelCell& cell) {
    return cell.At({0.01f, 0.5f});
}

// A point of the design [0..1 each, across and down as a viewer of the face reads them]
// in the cell, turned or level.
glm::vec2 DesignUv(const LabelCell& cell, const float fromLeft, const float down,
                   const bool turned) {
    if (turned)
        return cell.At({(1.0f - down) * 0.5f, fromLeft});
    return cell.At({fromLeft * 0.5f, down});
}

// Flat labels show one design on their front and back faces and the brand mark on their
// ends (the world is left-handed: +x is to the right of a viewer looking along +z). Faces
// that never show (the tops and bottoms of the label band) take the ground of the band.
glm::vec2 FlatPrintUv(const engine::Vertex& vertex, const engine::Bounds& band,
                      const LabelCell& cell) {
    const glm::vec3& n = vertex.normal;
    const glm::vec3& p = vertex.position;
    if (std::abs(n.y) > 0.9f)
        return GroundUv(cell);
    const glm::vec3 low = band.Min();
    const glm::vec3 span = glm::max(band.Size(), glm::vec3(1e-6f));
    const float down = (band.Max().y - p.y) / span.y;
    if (std::abs(n.z) >= std::abs(n.x)) {
        const float across = (p.x - low.x) / span.x;
        const float fromLeft = n.z > 0.0f ? 1.0f - across : across;
        return DesignUv(cell, fromLeft, down, span.y > portraitRatio * span.x);
    }
    const float mark = LabelAtlas::MarkFraction * 0.5f;
    const float across = (p.z - low.z) / span.z;
    return cell.At({(n.x > 0.0f ? across : 1.0f - across) * mark, down});
}

// Round labels wrap once round (u runs from +x towards +z, v down the band): the front half
// and the back half each show one design. A corner where two halves, or a design and the
// ground, meet is split in two, each triangle taking its own; every other corner stays
// shared, which keeps the software renderer's vertex work as it was.
void AppendRoundPrint(const engine::Mesh& label, const LabelCell& cell,
                      std::vector<engine::Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    const glm::vec3 span = label.LocalBounds().Size();
    const bool turned = span.y > portraitRatio * span.x;
    const std::vector<engine::Vertex>& source = label.Vertices();
    const std::vector<std::uint32_t>& triangles = label.Indices();
    // The copies made of each source corner so far: its print and where it went.
    std::vector<std::vector<std::pair<glm::vec2, std::uint32_t>>> copies(source.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const engine::Vertex* corners[3] = {&source[triangles[i]], &source[triangles[i + 1]],
                                            &source[triangles[i + 2]]};
        const float around = (corners[0]->uv.x + corners[1]->uv.x + corners[2]->uv.x) / 3.0f;
        const float half = around < 0.5f ? 0.0f : 0.5f;
        bool onDesign = true;
        for (const engine::Vertex* corner : corners) {
            const float t = (corner->uv.x - half) * 2.0f;
            onDesign = onDesign && std::abs(corner->normal.y) <= 0.9f && t >= roundMargin - 1e-4f &&
                       t <= 1.0f - roundMargin + 1e-4f;
        }
        for (int c = 0; c < 3; ++c) {
            const engine::Vertex& corner = *corners[c];
            const float t = (corner.uv.x - half) * 2.0f;
            const float fromLeft =
                glm::clamp((t - roundMargin) / (1.0f - 2.0f * roundMargin), 0.0f, 1.0f);
            const glm::vec2 uv =
                onDesign ? DesignUv(cell, fromLeft, corner.uv.y, turned) : GroundUv(cell);
            auto& made = copies[triangles[i + std::size_t(c)]];
            const auto same = std::find_if(made.begin(), made.end(),
                                           [&uv](const auto& copy) { return copy.first == uv; });
            if (same != made.end()) {
                indices.push_back(same->second);
                continue;
            }
            engine::Vertex vertex = corner;
            vertex.color = glm::u8vec4(255);
            vertex.uv = uv;
            const auto index = static_cast<std::uint32_t>(vertices.size());
            made.emplace_back(uv, index);
            indices.push_back(index);
            vertices.push_back(vertex);
        }
    }
}

// The lid's top shows one design across it, upright to a viewer at the front (+z).
glm::vec2 LidUv(const engine::Vertex& vertex, const engine::Bounds& lid, const LabelCell& cell) {
    if (vertex.normal.y < 0.9f)
        return GroundUv(cell);
    const glm::vec3 span = glm::max(lid.Size(), glm::vec3(1e-6f));
    const glm::vec3 from = vertex.position - lid.Min();
    return cell.At({(1.0f - from.x / span.x) * 0.5f, from.z / span.z});
}

bool IsRound(const Shape shape) {
    return shape != Shape::Box && shape != Shape::Carton && shape != Shape::Bag;
}

engine::MeshPtr Finish(const Parts& parts, const Shape shape, const ItemPrint& print) {
    const engine::MeshPtr body = parts.body.Build();
    const engine::MeshPtr label = parts.print.Build();
    std::vector<engine::Vertex> vertices = body->Vertices();
    std::vector<std::uint32_t> indices = body->Indices();
    for (engine::Vertex& vertex : vertices)
        vertex.uv = print.plainUv;
    if (print.cell.Valid() && IsRound(shape)) {
        AppendRoundPrint(*label, print.cell, vertices, indices);
    } else {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (engine::Vertex vertex : label->Vertices()) {
            if (print.cell.Valid()) {
                vertex.uv = FlatPrintUv(vertex, label->LocalBounds(), print.cell);
                vertex.color = glm::u8vec4(255);
            } else {
                vertex.uv = print.plainUv;
            }
            vertices.push_back(vertex);
        }
        for (const std::uint32_t index : label->Indices())
            indices.push_back(base + index);
    }
    const engine::MeshPtr lid = parts.lid.Build();
    const auto lidBase = static_cast<std::uint32_t>(vertices.size());
    for (engine::Vertex vertex : lid->Vertices()) {
        if (print.cell.Valid()) {
            vertex.uv = LidUv(vertex, lid->LocalBounds(), print.cell);
            vertex.color = glm::u8vec4(255);
        } else {
            vertex.uv = print.plainUv;
        }
        vertices.push_back(vertex);
    }
    for (const std::uint32_t index : lid->Indices())
        indices.push_back(lidBase + index);
    return std::make_shared<const engine::Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace

engine::MeshPtr MakeItemMesh(const ProductModel& model, const ItemPrint& print) {
    if (!model.HasMesh())
        return nullptr;
    const Look look{model.size, model.bodyColor, model.labelColor, model.capColor};
    Parts parts;
    switch (model.shape) {
        case Shape::Box:
            AddPrintedBox(parts, look);
            break;
        case Shape::Carton:
            AddCarton(parts, look);
            break;
        case Shape::Bottle:
            AddBottle(parts, look);
            break;
        case Shape::Can:
            AddCan(parts, look);
            break;
        case Shape::Jar:
            AddJar(parts, look);
            break;
        case Shape::Bag:
            AddBag(parts, look);
            break;
        case Shape::Tub:
            AddTub(parts, look);
            break;
        case Shape::Tube:
            AddTube(parts, look);
            break;
    }
    return Finish(parts, model.shape, print);
}

engine::MeshPtr MakeBoxLabelMesh(const LabelCell& cell) {
    engine::MeshBuilder sticker;
    const glm::vec3 normal{0.0f, 0.0f, 1.0f};
    // v runs down the atlas, y up the sticker.
    const auto corner = [&](const float x, const float y) {
        return sticker.AddVertex(
            {{x - 0.5f, y - 0.5f, 0.0f}, normal, cell.At({(1.0f - x) * 0.5f, 1.0f - y})});
    };
    sticker.AddQuad(corner(0.0f, 0.0f), corner(1.0f, 0.0f), corner(1.0f, 1.0f), corner(0.0f, 1.0f));
    return sticker.Build();
}

}  // namespace game
