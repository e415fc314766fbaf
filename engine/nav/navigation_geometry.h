// NavigationGeometry: what a navigation surface is baked from — the static solid box and
// mesh colliders of chosen layers, in world space. Boxes standing upright (turned about the
// vertical only: furniture, walls, floors) are kept as solid blocks, which fill the grid
// column by column; others become triangles, each marked walkable or not.
// Internal to the navigation module.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/layer_mask.h"

namespace engine {

class Scene;

namespace detail {

// A box turned about the vertical only: a rectangle across, from bottom to top.
struct UprightBlock {
    glm::vec2 center{0.0f};       // x, z [m, world]
    glm::vec2 axisX{1.0f, 0.0f};  // its own x across the floor (unit)
    glm::vec2 axisZ{0.0f, 1.0f};  // its own z across the floor (unit)
    glm::vec2 half{0.5f};         // half its size along those [m]
    float bottom = 0.0f;          // [m, world]
    float top = 1.0f;
};

struct NavigationGeometry {
    std::vector<float> vertices;       // x, y, z per vertex [m, world]
    std::vector<int> triangles;        // three vertex indices per triangle
    std::vector<unsigned char> areas;  // per triangle: walkable (Recast's area) or not (0)
    std::vector<UprightBlock> blocks;
    int TriangleCount() const { return static_cast<int>(areas.size()); }
    bool IsEmpty() const { return areas.empty() && blocks.empty(); }
    // The box around everything [m, world].
    void Bounds(float* min, float* max) const;
};

// Enabled, solid colliders without a rigid body, on the layers, not kept out by a
// NavigationModifier. Box tops and mesh triangles (either face) count as walkable up to
// the slope [degrees].
NavigationGeometry CollectNavigationGeometry(const Scene& scene, LayerMask layers, float maxSlope);

}  // namespace detail
}  // namespace engine
