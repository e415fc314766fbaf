// MeshParts: the building blocks of the game's low-poly models — coloured blocks, round
// and oval frustums, gable prisms — added to a compound mesh in the model's own space.
// Every part stays inside the box it is given, so a model built from parts that touch
// its faces has exactly that box as its bounds.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_builder.h"

namespace game {

// A colour darkened (factor < 1) or lightened by factor, its alpha kept: the shade of a
// model's part beside its body.
inline glm::vec4 Shade(const glm::vec4& color, const float factor) {
    return {glm::vec3(color) * factor, color.a};
}

// An axis-aligned block between two corners [m; any order].
void AddBlock(engine::MeshBuilder& builder, const glm::vec3& min, const glm::vec3& max,
              const glm::vec4& color);
// A block of this size centred at center, turned by rotation about its centre [m].
void AddTurnedBlock(engine::MeshBuilder& builder, const glm::vec3& center, const glm::vec3& size,
                    const glm::quat& rotation, const glm::vec4& color);
// A square bar of this thickness from one point to another [m].
void AddBar(engine::MeshBuilder& builder, const glm::vec3& from, const glm::vec3& to,
            float thickness, const glm::vec4& color);
// A block with rounded edges between two corners [radius m, clamped to half the thinnest side].
void AddRoundedBlock(engine::MeshBuilder& builder, const glm::vec3& min, const glm::vec3& max,
                     float radius, const glm::vec4& color);

// An upright frustum standing on base: its cross-section is an oval of half-widths
// bottomRadii (x, z) at the base and topRadii at base.y + height [m]. Segments around
// [multiple of 4, 4..64] put vertices on both axes, so the oval touches its box. Caps
// close the ends that have a size. The side's texture coordinates run u = 0..1 once round
// from +x towards +z, v = 0 at the top to 1 at the base; the caps' are 0.
struct Frustum {
    glm::vec3 base{0.0f};
    float height = 0.0f;
    glm::vec2 bottomRadii{0.0f};
    glm::vec2 topRadii{0.0f};
    int segments = 12;
};
void AddFrustum(engine::MeshBuilder& builder, const Frustum& frustum, const glm::vec4& color);

// A roof-shaped prism over the box min..max: full size at min.y, a ridge along x at max.y.
void AddGable(engine::MeshBuilder& builder, const glm::vec3& min, const glm::vec3& max,
              const glm::vec4& color);

}  // namespace game
