/*
 * Wraps Detour's queries on one navigation mesh. A route is built in stages: Nearest puts both
 * ends on the surface, PolygonPath finds the polygons between them, Corners pulls these into a
 * polyline, and LengthOf measures it. Failures come back as null, nullopt or an empty list.
 */
#include "engine/nav/nav_mesh.h"

#include <glm/geometric.hpp>

namespace engine::detail {
namespace {

// Nodes the path search may open; a shop floor needs far fewer.
constexpr int searchNodes = 4096;

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Create(std::unique_ptr<dtNavMesh, NavMeshFree> built) {
    auto created = std::make_unique<NavMesh>();
    created->mesh = std::move(built);
    created->query.reset(dtAllocNavMeshQuery());
    // The query keeps a pointer to the mesh, so the mesh must outlive it; declared after the mesh,
    // the query is destroyed first. On failure both are freed with the half-made object.
    if (!created->query || dtStatusFailed(created->query->init(created->mesh.get(), searchNodes))) {
        return nullptr;
    }
    return created;
}

std::optional<SurfacePoint> NavMesh::Nearest(const glm::vec3& point,
                                             const glm::vec3& halfExtents) const {
    SurfacePoint found;
    float nearest[3];
    const dtStatus status =
        query->findNearestPoly(&point.x, &halfExtents.x, &filter, &found.polygon, nearest);
    // Detour can report success with polygon 0 when the box holds no polygon, so the status alone
    // is not enough.
    if (dtStatusFailed(status) || found.polygon == 0)
        return std::nullopt;
    found.position = glm::vec3(nearest[0], nearest[1], nearest[2]);
    return found;
}

std::vector<dtPolyRef> NavMesh::PolygonPath(const SurfacePoint& from, const SurfacePoint& to,
                                            glm::vec3& reachedEnd) const {
    std::vector<dtPolyRef> path(maxPathPolygons);
    int count = 0;
    const dtStatus status =
        query->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &filter,
                        path.data(), &count, maxPathPolygons);
    // reachedEnd is left untouched here, so it means something only when the path is not empty.
    if (dtStatusFailed(status) || count == 0)
        return {};
    path.resize(static_cast<std::size_t>(count));
    reachedEnd = to.position;
    // Another last polygon means a partial path: the goal cannot be reached, or the search ran out
    // of nodes or room. The end then moves to the point of that polygon closest to the goal.
    if (path.back() != to.polygon) {
        float closest[3];
        if (dtStatusSucceed(
                query->closestPointOnPoly(path.back(), &to.position.x, closest, nullptr))) {
            reachedEnd = glm::vec3(closest[0], closest[1], closest[2]);
        }
    }
    return path;
}

std::vector<glm::vec3> NavMesh::Corners(const glm::vec3& from, const glm::vec3& to,
                                        const std::vector<dtPolyRef>& path) const {
    if (path.empty())
        return {};
    // Three floats per corner, so corner 2 is read from elements 6 to 8.
    std::vector<float> points(static_cast<std::size_t>(maxPathPolygons) * 3);
    int count = 0;
    const dtStatus status =
        query->findStraightPath(&from.x, &to.x, path.data(), static_cast<int>(path.size()),
                                points.data(), nullptr, nullptr, &count, maxPathPolygons);
    if (dtStatusFailed(status))
        return {};
    std::vector<glm::vec3> corners;
    corners.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
    return corners;
}

// Fewer than two corners give 0. The corners (0,0,0), (3,0,4), (3,0,6) give 5 + 2 = 7.
float LengthOf(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace engine::detail
