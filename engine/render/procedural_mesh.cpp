/*
 * Builds the basic shapes, centred on the origin, as meshes. The public makers prepare sizes and
 * counts, let the helpers lay vertices and faces into a fresh MeshBuilder, and return what it
 * builds. Normals are set before any triangle is added, because the builder reads them to choose
 * the winding; the helpers can therefore list corners in the same order for opposite faces.
 * Vertices are repeated where normals or texture coordinates differ, as at sharp edges and seams.
 */
#include "engine/render/procedural_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

constexpr float pi = glm::pi<float>();

// One face of a box: the face's normal axis and the two axes that span it.
struct Face {
    int normalAxis;
    float sign;
    int uAxis;
    int vAxis;
};
// The first entry is the +x face, with u along z and v along y. Opposite faces use the same axes,
// so their corners turn opposite ways until AddQuad sets them right.
constexpr Face boxFaces[6] = {{0, 1, 2, 1},  {0, -1, 2, 1}, {1, 1, 0, 2},
                              {1, -1, 0, 2}, {2, 1, 0, 1},  {2, -1, 0, 1}};

// A grid over one box face whose points are pulled onto the rounded shell: every point
// is taken to the inner box, then pushed out by the radius along the way it came.
void AddRoundedFace(MeshBuilder& builder, const Face& face, const glm::vec3& half,
                    const float radius, const std::vector<float>& uCoords,
                    const std::vector<float>& vCoords) {
    const glm::vec3 inner = half - glm::vec3(radius);
    const auto base = static_cast<std::uint32_t>(builder.VertexCount());
    const int columns = static_cast<int>(uCoords.size());
    for (std::size_t j = 0; j < vCoords.size(); ++j) {
        for (std::size_t i = 0; i < uCoords.size(); ++i) {
            glm::vec3 grid(0.0f);
            grid[face.normalAxis] = face.sign * half[face.normalAxis];
            grid[face.uAxis] = uCoords[i];
            grid[face.vAxis] = vCoords[j];
            // With half sides of 1 and a radius of 0.25 the inner box ends at 0.75. The grid point
            // (1, 0.9, 0) has its core at (0.75, 0.75, 0) and the normal (0.857, 0.514, 0), and so
            // lands at about (0.964, 0.879, 0).
            const glm::vec3 core = glm::clamp(grid, -inner, inner);
            glm::vec3 normal(0.0f);
            normal[face.normalAxis] = face.sign;
            // Without a radius the core is the grid point itself; normalizing that zero vector
            // would give no direction, so the face's own normal stays.
            if (glm::length(grid - core) > 1e-6f)
                normal = glm::normalize(grid - core);
            Vertex vertex;
            vertex.position = radius > 0.0f ? core + normal * radius : grid;
            vertex.normal = normal;
            // Texture coordinates follow the number of the grid line, not its distance: four lines
            // get 0, 1/3, 2/3 and 1. Each axis needs at least two lines, or this divides by zero.
            vertex.uv =
                glm::vec2(float(i) / float(columns - 1), float(j) / float(vCoords.size() - 1));
            builder.AddVertex(vertex);
        }
    }
    for (std::size_t j = 0; j + 1 < vCoords.size(); ++j) {
        for (std::size_t i = 0; i + 1 < uCoords.size(); ++i) {
            // Points were added row by row, so with 4 columns, point 1 of row 2 is 9 past base.
            const auto at = [&](const std::size_t ii, const std::size_t jj) {
                return base + static_cast<std::uint32_t>(jj * columns + ii);
            };
            builder.AddQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
}

// Grid lines along one axis: the rounded band spaced by equal angles, then the flat middle.
std::vector<float> RoundedCoords(const float half, const float radius, const int segments) {
    std::vector<float> coords;
    const float inner = half - radius;
    // A sharp box needs only its two edges, which makes each face a single quad.
    if (radius <= 0.0f)
        return {-half, half};
    // The tangent turns equal angles into distances on the flat face, up to 45 degrees, where the
    // neighbouring face takes over. Half 1, radius 0.25 and 2 segments give -1, -0.854, -0.75,
    // 0.75, 0.854, 1. The lines must rise in order, so this side counts down from the outer edge.
    for (int k = segments; k >= 1; --k) {
        coords.push_back(-inner - radius * std::tan(float(k) / float(segments) * pi / 4.0f));
    }
    coords.push_back(-inner);
    coords.push_back(inner);
    for (int k = 1; k <= segments; ++k) {
        coords.push_back(inner + radius * std::tan(float(k) / float(segments) * pi / 4.0f));
    }
    return coords;
}

Vertex At(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    Vertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.uv = uv;
    return vertex;
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(MeshBuilder& builder, const float radius, const float y, const float facing,
            const int segments) {
    const glm::vec3 normal(0.0f, facing, 0.0f);
    // The cap has vertices of its own, not shared with the side, so that the rim keeps a flat
    // normal and a sharp edge.
    const std::uint32_t centre = builder.AddVertex(At({0.0f, y, 0.0f}, normal, {0.5f, 0.5f}));
    const auto first = static_cast<std::uint32_t>(builder.VertexCount());
    // The last point repeats the first, so the triangles below need no wrap-around: 12 segments
    // make 13 ring points.
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * pi * float(i) / float(segments);
        const glm::vec2 ring(std::sin(angle), std::cos(angle));
        builder.AddVertex(At({ring.x * radius, y, ring.y * radius}, normal, ring * 0.5f + 0.5f));
    }
    for (int i = 0; i < segments; ++i) {
        builder.AddTriangle(centre, first + i, first + i + 1);
    }
}

// A band of the side between two rings: (radius, y) at the bottom and at the top, with
// the slope normal of the band.
void AddSide(MeshBuilder& builder, const glm::vec2 bottom, const glm::vec2 top,
             const int segments) {
    const glm::vec2 along = top - bottom;
    // The direction up the slope, turned a quarter outwards. A cone of radius 3 and height 4 has
    // along (-3, 4) and outward (0.8, 0.6). The two rings must differ, and bottom must be the
    // lower one, or the normal would point inwards.
    const glm::vec2 outward = glm::normalize(glm::vec2(along.y, -along.x));
    const auto first = static_cast<std::uint32_t>(builder.VertexCount());
    // The seam column is there twice, once with u 0 and once with u 1; sharing it would squeeze
    // the whole texture backwards into the last segment.
    for (int i = 0; i <= segments; ++i) {
        const float u = float(i) / float(segments);
        const float angle = 2.0f * pi * u;
        const glm::vec3 around(std::sin(angle), 0.0f, std::cos(angle));
        const glm::vec3 normal =
            glm::normalize(around * outward.x + glm::vec3(0.0f, outward.y, 0.0f));
        builder.AddVertex(
            At(around * bottom.x + glm::vec3(0.0f, bottom.y, 0.0f), normal, {u, 0.0f}));
        builder.AddVertex(At(around * top.x + glm::vec3(0.0f, top.y, 0.0f), normal, {u, 1.0f}));
    }
    for (int i = 0; i < segments; ++i) {
        // Bottom and top vertices alternate, so segment 3 uses 6, 8, 9 and 7 past first.
        const std::uint32_t b0 = first + 2 * i;
        builder.AddQuad(b0, b0 + 2, b0 + 3, b0 + 1);
    }
}

// Rings of a sphere of radius r; the upper half is lifted by lift and the lower half
// lowered by it (a capsule; 0 for a sphere).
MeshPtr MakeRoundShell(const float radius, const float lift, const int segments, const int rings) {
    MeshBuilder builder;
    // Rounding to an even number of bands puts a ring exactly on the equator, where a capsule is
    // split: 7 rings become 6.
    const int halfRings = std::max(1, rings / 2);
    const int totalRings = halfRings * 2;
    const int columns = segments + 1;
    for (int j = 0; j <= totalRings; ++j) {
        const float polar = pi * float(j) / float(totalRings);  // 0 at the top
        const float offset = j <= halfRings ? lift : -lift;
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * pi * float(i) / float(segments);
            const glm::vec3 normal(std::sin(polar) * std::sin(angle), std::cos(polar),
                                   std::sin(polar) * std::cos(angle));
            const glm::vec2 uv(float(i) / float(segments), 1.0f - float(j) / float(totalRings));
            builder.AddVertex(At(normal * radius + glm::vec3(0.0f, offset, 0.0f), normal, uv));
        }
        // The equator of a capsule is split in two rings so that the straight part shows.
        if (j == halfRings && lift > 0.0f) {
            for (int i = 0; i <= segments; ++i) {
                const float angle = 2.0f * pi * float(i) / float(segments);
                const glm::vec3 normal(std::sin(angle), 0.0f, std::cos(angle));
                // Both equator rings have v 0.5, so the straight part of a capsule repeats one row
                // of the texture.
                builder.AddVertex(At(normal * radius + glm::vec3(0.0f, -lift, 0.0f), normal,
                                     {float(i) / float(segments), 0.5f}));
            }
        }
    }
    // Must use the same test as the split above, or the indices would not match the rows added.
    // Six bands have 7 rows, or 8 in a capsule.
    const int ringCount = totalRings + 1 + (lift > 0.0f ? 1 : 0);
    for (int j = 0; j + 1 < ringCount; ++j) {
        for (int i = 0; i < segments; ++i) {
            const auto a = static_cast<std::uint32_t>(j * columns + i);
            const auto b = static_cast<std::uint32_t>((j + 1) * columns + i);
            builder.AddQuad(a, a + 1, b + 1, b);
        }
    }
    return builder.Build();
}

// Fewer than three segments is not a round shape; the cap keeps vertex counts sane.
int ClampSegments(const int segments, const int low, const int high) {
    return std::clamp(segments, low, high);
}

}  // namespace

MeshPtr MakeBox(const glm::vec3& size) {
    // With no radius each face has four vertices of its own: 24 vertices and 12 triangles in all.
    return MakeRoundedBox(size, 0.0f, 1);
}

MeshPtr MakeRoundedBox(const glm::vec3& size, const float radius, int segments) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // A radius beyond the shortest half side would turn the inner box inside out: size (4, 2, 1)
    // limits it to 0.5.
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = ClampSegments(segments, 1, 16);
    MeshBuilder builder;
    for (const Face& face : boxFaces) {
        // Faces that meet at an edge take their lines along it from the same half side, so their
        // border points coincide and leave no gap.
        AddRoundedFace(builder, face, half, r, RoundedCoords(half[face.uAxis], r, segments),
                       RoundedCoords(half[face.vAxis], r, segments));
    }
    return builder.Build();
}

MeshPtr MakeCylinder(const float radius, const float height, int segments) {
    segments = ClampSegments(segments, 3, 128);
    const float h = height * 0.5f;
    MeshBuilder builder;
    // The side and both caps use one segment count, so that their rims meet point for point.
    AddSide(builder, {radius, -h}, {radius, h}, segments);
    AddCap(builder, radius, h, 1.0f, segments);
    AddCap(builder, radius, -h, -1.0f, segments);
    return builder.Build();
}

MeshPtr MakeCone(const float radius, const float height, int segments) {
    segments = ClampSegments(segments, 3, 128);
    const float h = height * 0.5f;
    MeshBuilder builder;
    // A top ring of radius 0 puts all its vertices at the tip, yet each keeps the normal of its
    // own column for smooth shading. One triangle of each quad has no area.
    AddSide(builder, {radius, -h}, {0.0f, h}, segments);
    AddCap(builder, radius, -h, -1.0f, segments);
    return builder.Build();
}

MeshPtr MakeSphere(const float radius, const int segments, const int rings) {
    return MakeRoundShell(radius, 0.0f, ClampSegments(segments, 3, 128),
                          ClampSegments(rings, 2, 64));
}

MeshPtr MakeCapsule(const float radius, const float height, const int segments, const int rings) {
    // Height includes the round ends: radius 0.5 and height 2 give a lift of 0.5. A height below
    // the diameter gives 0, a plain sphere as high as its diameter.
    const float lift = std::max(0.0f, height * 0.5f - radius);
    return MakeRoundShell(radius, lift, ClampSegments(segments, 3, 128),
                          ClampSegments(rings, 2, 64));
}

MeshPtr MakePlane(const glm::vec2& size) {
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    MeshBuilder builder;
    // The second size component is the depth along z, and v grows with z.
    const std::uint32_t a = builder.AddVertex(At({-h.x, 0.0f, -h.y}, up, {0.0f, 0.0f}));
    const std::uint32_t b = builder.AddVertex(At({h.x, 0.0f, -h.y}, up, {1.0f, 0.0f}));
    const std::uint32_t c = builder.AddVertex(At({h.x, 0.0f, h.y}, up, {1.0f, 1.0f}));
    const std::uint32_t d = builder.AddVertex(At({-h.x, 0.0f, h.y}, up, {0.0f, 1.0f}));
    builder.AddQuad(a, b, c, d);
    return builder.Build();
}

MeshPtr MakeQuad(const glm::vec2& size) {
    const glm::vec2 h = size * 0.5f;
    // The quad stands upright and faces -z, towards a viewer who looks along +z; v grows upwards.
    const glm::vec3 back(0.0f, 0.0f, -1.0f);
    MeshBuilder builder;
    const std::uint32_t a = builder.AddVertex(At({-h.x, -h.y, 0.0f}, back, {0.0f, 0.0f}));
    const std::uint32_t b = builder.AddVertex(At({h.x, -h.y, 0.0f}, back, {1.0f, 0.0f}));
    const std::uint32_t c = builder.AddVertex(At({h.x, h.y, 0.0f}, back, {1.0f, 1.0f}));
    const std::uint32_t d = builder.AddVertex(At({-h.x, h.y, 0.0f}, back, {0.0f, 1.0f}));
    builder.AddQuad(a, b, c, d);
    return builder.Build();
}

}  // namespace engine
