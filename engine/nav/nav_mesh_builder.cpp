#include "engine/nav/nav_mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace engine::detail {
namespace {

// A grid beyond this many cells would take more memory than a shop is worth.
constexpr long long maxCells = 2048LL * 2048LL;
constexpr int vertsPerPolygon = 6;
constexpr unsigned short walkableFlag = 1;

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

NavMeshBuild Failure(std::string why) {
    return NavMeshBuild{nullptr, std::move(why)};
}

rcConfig ConfigFor(const NavigationGeometry& geometry, const NavigationBuildSettings& settings) {
    rcConfig config;
    std::memset(&config, 0, sizeof(config));
    config.cs = std::clamp(settings.cellSize, 0.05f, 1.0f);
    config.ch = std::clamp(settings.cellHeight, 0.01f, 1.0f);
    config.walkableSlopeAngle = std::clamp(settings.agentMaxSlope, 0.0f, 90.0f);
    config.walkableHeight =
        std::max(3, static_cast<int>(std::ceil(settings.agentHeight / config.ch)));
    config.walkableClimb =
        std::max(0, static_cast<int>(std::floor(settings.agentMaxClimb / config.ch)));
    config.walkableRadius =
        std::max(0, static_cast<int>(std::ceil(settings.agentRadius / config.cs)));
    config.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / config.cs);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
    config.mergeRegionArea = config.minRegionArea * 10;
    config.maxVertsPerPoly = vertsPerPolygon;
    // Coarse height samples: a shop's floor is flat. (This Recast crashes without any.)
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3),
                 config.bmin, config.bmax);
    // Room above the highest top for the figure to stand on it.
    config.bmax[1] += settings.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

std::unique_ptr<dtNavMesh, NavMeshFree> PackForDetour(const rcPolyMesh& polygons,
                                                      const rcPolyMeshDetail& detail,
                                                      const rcConfig& config,
                                                      const NavigationBuildSettings& settings,
                                                      std::string& error) {
    for (int i = 0; i < polygons.npolys; ++i) {
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? walkableFlag : 0;
    }
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the surface has too many corners for one navigation tile";
        return nullptr;
    }
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour refused the navigation data";
        return nullptr;
    }
    return mesh;
}

}  // namespace

NavMeshBuild BuildNavMesh(const NavigationGeometry& geometry,
                          const NavigationBuildSettings& settings) {
    if (geometry.TriangleCount() == 0)
        return {};
    rcContext context(false);
    rcConfig config = ConfigFor(geometry, settings);
    if (static_cast<long long>(config.width) * config.height > maxCells) {
        return Failure("the geometry spans " + std::to_string(config.width) + " x " +
                       std::to_string(config.height) + " cells, more than a surface can take");
    }

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return Failure("out of memory for the height field");
    }
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(),
                              static_cast<int>(geometry.vertices.size() / 3),
                              geometry.triangles.data(), geometry.areas.data(),
                              geometry.TriangleCount(), *solid, config.walkableClimb)) {
        return Failure("the triangles could not be rasterised");
    }
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight,
                                               config.walkableClimb, *solid, *compact)) {
        return Failure("out of memory for the compact height field");
    }
    solid.reset();
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact))
        return Failure("erosion failed");
    // Monotone regions: no distance field to build, which is most of the time saved on a
    // rebuild; long thin polygons are no trouble for the path corridor.
    if (!rcBuildRegionsMonotone(&context, *compact, 0, config.minRegionArea,
                                config.mergeRegionArea)) {
        return Failure("regions could not be built");
    }

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours)) {
        return Failure("contours could not be built");
    }
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
        return Failure("polygons could not be built");
    }
    if (polygons->npolys == 0)
        return {};
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        return Failure("the detail mesh could not be built");
    }

    std::string error;
    auto mesh = PackForDetour(*polygons, *detail, config, settings, error);
    if (!mesh)
        return Failure(error);
    auto navMesh = NavMesh::Create(std::move(mesh));
    if (!navMesh)
        return Failure("the path query could not be set up");
    return NavMeshBuild{std::move(navMesh), {}};
}

}  // namespace engine::detail
