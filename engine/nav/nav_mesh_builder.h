// Bakes a navigation mesh from triangles with Recast and packs it for Detour, in one tile.
// Internal to the navigation module.
#pragma once

#include <memory>
#include <string>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation_build_settings.h"
#include "engine/nav/navigation_geometry.h"

namespace engine::detail {

struct NavMeshBuild {
    std::unique_ptr<NavMesh> mesh;  // null when nothing is walkable or the build failed
    std::string error;              // why it failed; empty when it did not
};

NavMeshBuild BuildNavMesh(const NavigationGeometry& geometry,
                          const NavigationBuildSettings& settings);

}  // namespace engine::detail
