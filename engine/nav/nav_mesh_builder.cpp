/*
 * Bakes collected geometry into a one-tile Detour mesh. Triangles and blocks fill a height field,
 * whose open space is eroded by the figure's radius, split into regions, outlined and cut into
 * triangles for Detour. Each stage reads the result of the one before, so their order is fixed,
 * and a single rcConfig carries the metre settings through them as cell counts. A failing stage
 * ends the bake with an error text; empty geometry or a result without polygons gives neither mesh
 * nor text.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::detail {
namespace {

// A grid beyond this many cells would take more memory than a shop is worth.
constexpr long long maxCells = 2048LL * 2048LL;
// Triangles: merging them into larger polygons costs time cubic in a region's outline,
// which on an open shop floor with its furniture was most of a rebuild. Paths over
// triangles are as short; the corridor just holds a few more of them.
constexpr int vertsPerPolygon = 3;
// A Detour query filter passes a polygon only when its flags share a bit with the filter's include
// mask, so a polygon left at 0 is closed to every query.
constexpr unsigned short walkableFlag = 1;

// Recast allocates these objects itself, so each must go back through its matching rcFree function
// and not through delete. The overloads let one deleter serve all four types.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// The text must not be empty: the surface tells a failed bake from an empty one by the error
// alone.
NavMeshBuild Failure(std::string why) {
    return NavMeshBuild{nullptr, std::move(why)};
}

// The geometry must not be empty, or Bounds leaves an inverted box; BuildNavMesh checks this
// first. Rounding goes against the figure: height and radius up, climb down.
rcConfig ConfigFor(const NavigationGeometry& geometry, const NavigationBuildSettings& settings) {
    rcConfig config;
    std::memset(&config, 0, sizeof(config));
    // Clamped before anything else because the cell counts below divide by these two; a cell size
    // of 0 becomes 0.05 m.
    config.cs = std::clamp(settings.cellSize, 0.05f, 1.0f);
    config.ch = std::clamp(settings.cellHeight, 0.01f, 1.0f);
    config.walkableSlopeAngle = std::clamp(settings.agentMaxSlope, 0.0f, 90.0f);
    // With the defaults, 1.8 m over 0.05 m gives 36 cells of headroom. Recast needs at least 3.
    config.walkableHeight =
        std::max(3, static_cast<int>(std::ceil(settings.agentHeight / config.ch)));
    // Rounded down so that no step above the limit gets through: 0.32 m over 0.05 m is 6.4, so 6
    // cells or 0.30 m.
    config.walkableClimb =
        std::max(0, static_cast<int>(std::floor(settings.agentMaxClimb / config.ch)));
    // Rounded up so that erosion never takes less than the radius: 0.45 m over 0.2 m is 2.25, so 3
    // cells or 0.6 m.
    config.walkableRadius =
        std::max(0, static_cast<int>(std::ceil(settings.agentRadius / config.cs)));
    config.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / config.cs);
    config.maxSimplificationError = 0.7f;
    // Areas are counted in cells, hence the squared cell size: 1 m² with 0.5 m cells is 4 cells,
    // and regions below 40 cells are merged into a neighbour where possible.
    config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
    config.mergeRegionArea = config.minRegionArea * 10;
    config.maxVertsPerPoly = vertsPerPolygon;
    geometry.Bounds(config.bmin, config.bmax);
    // Room above the highest top for the figure to stand on it.
    config.bmax[1] += settings.agentHeight;
    // Only the x and z extents matter here. The resulting height is the number of cells along z,
    // not an altitude.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Fills the grid columns under each block, from its bottom to its top; a cell counts when
// its centre is within half a cell of the block's rectangle.
bool FillBlocks(rcContext& context, const NavigationGeometry& geometry, const rcConfig& config,
                rcHeightfield& solid) {
    // Half a cell on both sides keeps thin blocks from slipping between cell centres: a 0.05 m
    // panel along the grid covers 0.25 m across, more than the 0.2 m between centres.
    const float margin = config.cs * 0.5f;
    for (const UprightBlock& block : geometry.blocks) {
        // Half extents of the axis-aligned box around the turned rectangle. Halves of 1 and 0.5 m
        // turned by 90 degrees give a reach of 0.5 and 1 m. Only cells in this box are tested
        // below.
        const glm::vec2 reach =
            glm::abs(block.axisX) * block.half.x + glm::abs(block.axisZ) * block.half.y;
        const int x0 = std::max(
            0,
            static_cast<int>(std::floor((block.center.x - reach.x - config.bmin[0]) / config.cs)));
        const int x1 = std::min(
            config.width - 1,
            static_cast<int>(std::floor((block.center.x + reach.x - config.bmin[0]) / config.cs)));
        const int z0 = std::max(
            0,
            static_cast<int>(std::floor((block.center.y - reach.y - config.bmin[2]) / config.cs)));
        const int z1 = std::min(
            config.height - 1,
            static_cast<int>(std::floor((block.center.y + reach.y - config.bmin[2]) / config.cs)));
        // Bottom rounds down and top rounds up, so the spans enclose the block. A flat block lying
        // at the grid's base gets bottom 0 and top 1, since a span needs some thickness.
        const int bottom =
            std::clamp(static_cast<int>(std::floor((block.bottom - config.bmin[1]) / config.ch)), 0,
                       RC_SPAN_MAX_HEIGHT);
        const int top =
            std::clamp(static_cast<int>(std::ceil((block.top - config.bmin[1]) / config.ch)),
                       bottom + 1, RC_SPAN_MAX_HEIGHT);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 cell(config.bmin[0] + (x + 0.5f) * config.cs,
                                     config.bmin[2] + (z + 0.5f) * config.cs);
                // The dot products below measure this offset along the block's own axes, which
                // cuts the turned rectangle out of the axis-aligned cell range.
                const glm::vec2 offset = cell - block.center;
                if (std::abs(glm::dot(offset, block.axisX)) > block.half.x + margin)
                    continue;
                if (std::abs(glm::dot(offset, block.axisZ)) > block.half.y + margin)
                    continue;
                // An upright block has a level top, so its spans are walkable without a slope
                // test. Recast merges overlapping spans in a column, and where their tops differ
                // by at most walkableClimb the merged one stays walkable if either was.
                if (!rcAddSpan(&context, solid, x, z, static_cast<unsigned short>(bottom),
                               static_cast<unsigned short>(top), RC_WALKABLE_AREA,
                               config.walkableClimb)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Although the mesh is passed as const, its flags array is written here through the pointer it
// holds.
std::unique_ptr<dtNavMesh, NavMeshFree> PackForDetour(const rcPolyMesh& polygons,
                                                      const rcConfig& config,
                                                      const NavigationBuildSettings& settings,
                                                      std::string& error) {
    // Recast only allocates the flags and leaves filling them to its user.
    for (int i = 0; i < polygons.npolys; ++i) {
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? walkableFlag : 0;
    }
    dtNavMeshCreateParams params;
    // Zeroed fields tell Detour that there is no detail mesh and no off-mesh connection, and put
    // the tile at 0, 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    // No detail mesh: the floor of a shop is flat, and the polygons' own corners carry its
    // height. Detour then triangulates the polygons itself.
    params.walkableHeight = settings.agentHeight;
    // These sizes are in metres, unlike the cell counts of the same names in rcConfig.
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    // Polygon corners are stored as whole cells from bmin, so Detour needs the same origin and
    // cell sizes to bring them back to world positions.
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // Lets Detour find the polygons near a point through a tree instead of testing each one in the
    // tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // Detour keeps vertex indices in 16 bits and refuses a tile of 65535 vertices or more.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the surface has too many corners for one navigation tile";
        return nullptr;
    }
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the buffer to the mesh only once init succeeds; until then it
    // belongs to this function, hence the dtFree on failure.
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
    if (geometry.IsEmpty())
        return {};
    // False turns off Recast's logging and timers, so a failure shows only in the return values.
    rcContext context(false);
    rcConfig config = ConfigFor(geometry, settings);
    // Checked before the grid is allocated, and in 64 bits so that the product cannot overflow.
    // With 0.2 m cells the limit is a square about 410 m wide.
    if (static_cast<long long>(config.width) * config.height > maxCells) {
        return Failure("the geometry spans " + std::to_string(config.width) + " x " +
                       std::to_string(config.height) + " cells, more than a surface can take");
    }

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return Failure("out of memory for the height field");
    }
    // The area marks were set from the slope when the triangles were collected, so no slope test
    // follows here.
    if (geometry.TriangleCount() > 0 &&
        !rcRasterizeTriangles(&context, geometry.vertices.data(),
                              static_cast<int>(geometry.vertices.size() / 3),
                              geometry.triangles.data(), geometry.areas.data(),
                              geometry.TriangleCount(), *solid, config.walkableClimb)) {
        return Failure("the triangles could not be rasterised");
    }
    if (!FillBlocks(context, geometry, config, *solid))
        return Failure("the solid blocks could not be rasterised");
    // Makes low obstacles walkable when they can be stepped onto from a walkable span below. It
    // has to run before the headroom filter, which then also clears those among them that are too
    // low to stand on.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    // No ledge filter: erosion already keeps the figure its radius from any drop it cannot
    // climb, and the filter was a sixth of a rebuild.
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight,
                                               config.walkableClimb, *solid, *compact)) {
        return Failure("out of memory for the compact height field");
    }
    // The compact field holds its own copy of what it needs, so the spans can be freed before the
    // later stages allocate.
    solid.reset();
    // Shrinks the walkable area by the radius, 2 cells with the defaults, so that paths can treat
    // the figure as a point. Regions are built from what remains, so this must come first.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact))
        return Failure("erosion failed");
    // Monotone regions: no distance field and no watershed, three times cheaper here; their
    // long thin shapes are no trouble for the path corridor.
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
    // Nothing walkable is a valid result. Detour refuses a mesh without polygons, so going on
    // would report it as a failure.
    if (polygons->npolys == 0)
        return {};
    std::string error;
    auto mesh = PackForDetour(*polygons, config, settings, error);
    if (!mesh)
        return Failure(error);
    auto navMesh = NavMesh::Create(std::move(mesh));
    if (!navMesh)
        return Failure("the path query could not be set up");
    return NavMeshBuild{std::move(navMesh), {}};
}

}  // namespace engine::detail
