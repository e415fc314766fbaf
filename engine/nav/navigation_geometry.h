// NavigationGeometry: the triangles a navigation surface is baked from — the static solid
// box and mesh colliders of chosen layers, in world space, each marked walkable or not.
// Internal to the navigation module.
#pragma once

#include <vector>

#include "engine/physics/layer_mask.h"

namespace engine {

class Scene;

namespace detail {

struct NavigationGeometry {
    std::vector<float> vertices;       // x, y, z per vertex [m, world]
    std::vector<int> triangles;        // three vertex indices per triangle
    std::vector<unsigned char> areas;  // per triangle: walkable (Recast's area) or not (0)
    int TriangleCount() const { return static_cast<int>(areas.size()); }
};

// Enabled, solid colliders without a rigid body, on the layers, not kept out by a
// NavigationModifier. Box tops and mesh triangles (either face) count as walkable up to
// the slope [degrees].
NavigationGeometry CollectNavigationGeometry(const Scene& scene, LayerMask layers, float maxSlope);

}  // namespace detail
}  // namespace engine
