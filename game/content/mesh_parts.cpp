/*
 * Appends simple coloured solids to a mesh builder that the caller owns. Blocks and bars take a
 * ready-made box or rounded box and move it into place, turned where needed, while the frustum and
 * the gable write their own vertices to control normals and, on the frustum's side, texture
 * coordinates. Functions that take a box by two corners sort them first. No state is kept here
 * between calls.
 */
#include "game/content/mesh_parts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/render/procedural_mesh.h"

namespace game {
namespace {

// The rightmost matrix acts first, so a part turns about its own centre and is then moved.
glm::mat4 Placement(const glm::vec3& center, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    return glm::translate(glm::mat4(1.0f), center) * glm::mat4_cast(rotation);
}

engine::Vertex At(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color) {
    engine::Vertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.color = engine::ToVertexColor(color);
    return vertex;
}

// A flat cap of the oval at height y, facing up (+1) or down (-1).
void AddCap(engine::MeshBuilder& builder, const glm::vec3& center, const glm::vec2 radii,
            const int segments, const float facing, const glm::vec4& color) {
    // An oval without width or depth has no area, so a frustum that ends in a point gets no cap
    // there.
    if (radii.x <= 0.0f || radii.y <= 0.0f)
        return;
    const glm::vec3 normal(0.0f, facing, 0.0f);
    const std::uint32_t middle = builder.AddVertex(At(center, normal, color));
    std::uint32_t first = 0;
    std::uint32_t previous = 0;
    for (int i = 0; i < segments; ++i) {
        const float angle = glm::two_pi<float>() * float(i) / float(segments);
        const glm::vec3 rim =
            center + glm::vec3(std::cos(angle) * radii.x, 0.0f, std::sin(angle) * radii.y);
        // The cap has its own rim vertices because its normal points straight up or down, unlike
        // the side's.
        const std::uint32_t index = builder.AddVertex(At(rim, normal, color));
        if (i == 0)
            first = index;
        else
            builder.AddTriangle(middle, previous, index);
        previous = index;
    }
    builder.AddTriangle(middle, previous, first);
}

// Exact axis points for quarter angles, so that ovals reach their box.
glm::vec2 Direction(const int i, const int segments) {
    // Needs a nonzero segment count. With 12 segments, i = 3 gives quarter 1, exactly (0, 1),
    // where a float cosine would miss 0 slightly.
    if ((4 * i) % segments == 0) {
        static constexpr glm::vec2 quarters[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        return quarters[(4 * i / segments) % 4];
    }
    const float angle = glm::two_pi<float>() * float(i) / float(segments);
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

void AddBlock(engine::MeshBuilder& builder, const glm::vec3& min, const glm::vec3& max,
              const glm::vec4& color) {
    // Sorting keeps the size from going negative: corners (1, 0, 0) and (0, 2, 1) give size (1, 2,
    // 1) centred at (0.5, 1, 0.5).
    const glm::vec3 low = glm::min(min, max);
    const glm::vec3 high = glm::max(min, max);
    builder.Append(*engine::MakeBox(high - low), Placement((low + high) * 0.5f), color);
}

void AddTurnedBlock(engine::MeshBuilder& builder, const glm::vec3& center, const glm::vec3& size,
                    const glm::quat& rotation, const glm::vec4& color) {
    // The size is measured before the turn, so the result can reach further along the axes: a 1 m
    // square turned by 45 degrees spans about 1.41 m.
    builder.Append(*engine::MakeBox(size), Placement(center, rotation), color);
}

void AddBar(engine::MeshBuilder& builder, const glm::vec3& from, const glm::vec3& to,
            const float thickness, const glm::vec4& color) {
    const glm::vec3 span = to - from;
    const float length = glm::length(span);
    // Coinciding ends give no direction, and dividing by the length would produce NaN.
    if (length <= 0.0f)
        return;
    // The bar is built upright and turned from +y to the span, which must be a unit vector here.
    // From (0, 0, 0) to (3, 4, 0) the length is 5 and the direction (0.6, 0.8, 0).
    const glm::quat turn = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), span / length);
    AddTurnedBlock(builder, (from + to) * 0.5f, {thickness, length, thickness}, turn, color);
}

void AddRoundedBlock(engine::MeshBuilder& builder, const glm::vec3& min, const glm::vec3& max,
                     const float radius, const glm::vec4& color) {
    const glm::vec3 low = glm::min(min, max);
    const glm::vec3 high = glm::max(min, max);
    builder.Append(*engine::MakeRoundedBox(high - low, radius, 2), Placement((low + high) * 0.5f),
                   color);
}

void AddFrustum(engine::MeshBuilder& builder, const Frustum& frustum, const glm::vec4& color) {
    // Rounds down to a multiple of 4, so that Direction meets all four axis points: 14 becomes 12,
    // 3 becomes 4 and 100 becomes 64.
    const int segments = std::clamp(frustum.segments / 4 * 4, 4, 64);
    const glm::vec3 top = frustum.base + glm::vec3(0.0f, frustum.height, 0.0f);
    std::uint32_t previousBottom = 0;
    std::uint32_t previousTop = 0;
    // Runs one step past the last segment: the seam needs two vertex pairs at the same place, one
    // with u = 0 and one with u = 1.
    for (int i = 0; i <= segments; ++i) {
        const glm::vec2 direction = Direction(i % segments, segments);
        const glm::vec3 low = frustum.base + glm::vec3(direction.x * frustum.bottomRadii.x, 0.0f,
                                                       direction.y * frustum.bottomRadii.y);
        const glm::vec3 high = top + glm::vec3(direction.x * frustum.topRadii.x, 0.0f,
                                               direction.y * frustum.topRadii.y);
        // The side's normal leans with the slope of the wall.
        const glm::vec3 outward(direction.x, 0.0f, direction.y);
        const float slope = (glm::length(frustum.bottomRadii) - glm::length(frustum.topRadii)) /
                            std::max(frustum.height, 1e-6f);
        // For round ends the radii vectors are 1.414 times the radius long, and 0.7 about cancels
        // that: radii 0.05 and 0.03 over height 0.1 give 0.283 * 0.7, close to the true slope of
        // 0.2.
        const glm::vec3 normal = glm::normalize(outward + glm::vec3(0.0f, slope * 0.7f, 0.0f));
        // Texture coordinates run once round the side, from the top down.
        const float around = float(i) / float(segments);
        engine::Vertex bottomVertex = At(low, normal, color);
        bottomVertex.uv = {around, 1.0f};
        engine::Vertex topVertex = At(high, normal, color);
        topVertex.uv = {around, 0.0f};
        const std::uint32_t bottomIndex = builder.AddVertex(bottomVertex);
        const std::uint32_t topIndex = builder.AddVertex(topVertex);
        if (i > 0)
            builder.AddQuad(previousBottom, previousTop, topIndex, bottomIndex);
        previousBottom = bottomIndex;
        previousTop = topIndex;
    }
    AddCap(builder, top, frustum.topRadii, segments, 1.0f, color);
    AddCap(builder, frustum.base, frustum.bottomRadii, segments, -1.0f, color);
}

void AddGable(engine::MeshBuilder& builder, const glm::vec3& min, const glm::vec3& max,
              const glm::vec4& color) {
    const glm::vec3 low = glm::min(min, max);
    const glm::vec3 high = glm::max(min, max);
    const float midZ = (low.z + high.z) * 0.5f;
    const float rise = high.y - low.y;
    const float run = (high.z - low.z) * 0.5f;
    // Swapping run and rise gives the perpendicular to the roof: run 4 and rise 3 give (0, 0.8,
    // 0.6). The box needs some height or depth, or there is nothing to normalise.
    const glm::vec3 front = glm::normalize(glm::vec3(0.0f, run, rise));
    const glm::vec3 back = glm::normalize(glm::vec3(0.0f, run, -rise));
    // The two sloping roof faces.
    for (const auto& [edgeZ, normal] : {std::pair{high.z, front}, std::pair{low.z, back}}) {
        // Each roof face gets its own four vertices, so the ridge stays a sharp edge.
        const std::uint32_t a = builder.AddVertex(At({low.x, low.y, edgeZ}, normal, color));
        const std::uint32_t b = builder.AddVertex(At({high.x, low.y, edgeZ}, normal, color));
        const std::uint32_t c = builder.AddVertex(At({high.x, high.y, midZ}, normal, color));
        const std::uint32_t d = builder.AddVertex(At({low.x, high.y, midZ}, normal, color));
        builder.AddQuad(a, b, c, d);
    }
    // The triangular ends and the floor.
    for (const float x : {low.x, high.x}) {
        const glm::vec3 normal(x == low.x ? -1.0f : 1.0f, 0.0f, 0.0f);
        // C++ leaves the order of these AddVertex calls open; each returns its own index, so the
        // triangle is right whichever runs first. The floor below relies on the same.
        builder.AddTriangle(builder.AddVertex(At({x, low.y, low.z}, normal, color)),
                            builder.AddVertex(At({x, low.y, high.z}, normal, color)),
                            builder.AddVertex(At({x, high.y, midZ}, normal, color)));
    }
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    builder.AddQuad(builder.AddVertex(At({low.x, low.y, low.z}, down, color)),
                    builder.AddVertex(At({high.x, low.y, low.z}, down, color)),
                    builder.AddVertex(At({high.x, low.y, high.z}, down, color)),
                    builder.AddVertex(At({low.x, low.y, high.z}, down, color)));
}

}  // namespace game
