// NavMesh: a built Detour navigation mesh with the query object and filter that every
// agent and path request on it shares. Internal to the navigation module.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/vec3.hpp>

namespace engine::detail {

struct NavMeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// A point on the surface and the polygon it lies on.
struct SurfacePoint {
    dtPolyRef polygon = 0;
    glm::vec3 position{0.0f};
};

class NavMesh {
public:
    // Takes the mesh; null when the query cannot be set up on it.
    static std::unique_ptr<NavMesh> Create(std::unique_ptr<dtNavMesh, NavMeshFree> mesh);

    dtNavMeshQuery& Query() const { return *query; }
    const dtQueryFilter& Filter() const { return filter; }

    // The nearest surface point within a box of halfExtents [m] around a point.
    std::optional<SurfacePoint> Nearest(const glm::vec3& point, const glm::vec3& halfExtents) const;
    // Polygons from one surface point towards another (partial when it cannot be reached:
    // then ending as near as it gets). Empty when no path starts.
    std::vector<dtPolyRef> PolygonPath(const SurfacePoint& from, const SurfacePoint& to,
                                       glm::vec3& reachedEnd) const;
    // The corners of the shortest way along a polygon path, start and end included.
    std::vector<glm::vec3> Corners(const glm::vec3& from, const glm::vec3& to,
                                   const std::vector<dtPolyRef>& path) const;

    static constexpr int maxPathPolygons = 256;

private:
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshFree> query;
    dtQueryFilter filter;
};

// The length of a polyline [m].
float LengthOf(const std::vector<glm::vec3>& corners);

}  // namespace engine::detail
