/*
 * Searches a square grid of floor cells around the player for a way past obstacles and returns it
 * as a short list of points to walk to. The search spreads breadth first over cells where a body
 * fits, remembers for each the cell it came from, and keeps the reached cell nearest to the goal.
 * The way is then traced back from that cell and cut down to its corners. The goal may be blocked
 * or outside the grid, as the way only has to end closer to it.
 */
#include "game/autoplay/way_around.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace game {

namespace {

// A smaller cell finds narrower gaps, but the number of cells to test grows with its square.
constexpr float cell = 0.2f;  // [m]

// Whether a body stands there without touching anything solid but the floor: what lies
// lower than a step is walked over.
bool Free(const engine::PhysicsWorld& world, const glm::vec3& spot, const engine::SceneObject& self,
          const float radius) {
    constexpr float step = 0.25f;
    constexpr float height = 1.8f;
    // The box spans heights 0.25 to 1.8: centre 1.025, half height 0.775. The height of the spot
    // itself is not used.
    const glm::vec3 centre(spot.x, step + (height - step) * 0.5f, spot.z);
    const glm::vec3 half(radius, (height - step) * 0.5f, radius);
    for (const engine::Collider* collider :
         world.OverlapBox(centre, half, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
        if (!collider->IsTrigger() && &collider->GetSceneObject() != &self)
            return false;
    return true;
}

}  // namespace

std::vector<glm::vec3> FindWayAround(const glm::vec3& at, const glm::vec3& toward,
                                     const engine::SceneObject& self, const float radius,
                                     const float reach) {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (!world)
        return {};
    // A reach of 1.1 gives half = 5 and side = 11, so 121 cells with the player in the middle one,
    // index 60; index 61 lies one cell further along x.
    const int half = static_cast<int>(reach / cell);
    const int side = 2 * half + 1;
    const auto spotOf = [&](const int index) {
        return glm::vec3(at.x + static_cast<float>(index % side - half) * cell, 0.0f,
                         at.z + static_cast<float>(index / side - half) * cell);
    };
    const auto flat = [](glm::vec3 v) {
        v.y = 0.0f;
        return glm::length(v);
    };
    // Breadth first over the free cells, eight ways, from the player's own.
    const std::size_t cells = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    std::vector<int> from(cells, -2);          // -2 not reached, -1 the start
    std::vector<signed char> free(cells, -1);  // -1 not looked at yet
    const int start = half * side + half;
    // The player's own cell counts as reached without a test, so someone standing tight against an
    // obstacle can still set out.
    from[static_cast<std::size_t>(start)] = -1;
    std::deque<int> open{start};
    int best = start;
    float bestDistance = flat(toward - at);
    while (!open.empty()) {
        const int here = open.front();
        open.pop_front();
        const int x = here % side;
        const int z = here / side;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int nz = z + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= side || nz >= side)
                    continue;
                const int next = nz * side + nx;
                const auto n = static_cast<std::size_t>(next);
                if (from[n] != -2)
                    continue;
                // Tested on first need and remembered, so the physics query runs at most once per
                // cell.
                if (free[n] < 0)
                    free[n] = Free(*world, spotOf(next), self, radius) ? 1 : 0;
                if (free[n] == 0)
                    continue;
                // A diagonal step squeezes past neither corner.
                if (dx != 0 && dz != 0) {
                    // The two cells beside the diagonal, one step along x and one along z. Both
                    // are inside the grid, since nx and nz were checked above.
                    const auto a = static_cast<std::size_t>(z * side + nx);
                    const auto b = static_cast<std::size_t>(nz * side + x);
                    if (free[a] < 0)
                        free[a] = Free(*world, spotOf(z * side + nx), self, radius) ? 1 : 0;
                    if (free[b] < 0)
                        free[b] = Free(*world, spotOf(nz * side + x), self, radius) ? 1 : 0;
                    if (free[a] == 0 || free[b] == 0)
                        continue;
                }
                from[n] = here;
                open.push_back(next);
                const float distance = flat(toward - spotOf(next));
                // The small margin keeps the cell found first, with the fewest steps, when two are
                // equally near.
                if (distance < bestDistance - 1e-4f) {
                    best = next;
                    bestDistance = distance;
                }
            }
    }
    // An empty result also means that no way brings the player at least one cell nearer.
    if (best == start || flat(toward - at) - bestDistance < cell)
        return {};
    std::vector<int> cellsOnTheWay;
    for (int c = best; c != start; c = from[static_cast<std::size_t>(c)])
        cellsOnTheWay.push_back(c);
    std::reverse(cellsOnTheWay.begin(), cellsOnTheWay.end());
    // Corners only: where the way turns, and its end.
    std::vector<glm::vec3> corners;
    glm::vec3 was = at;
    glm::vec3 direction(0.0f);
    for (std::size_t i = 0; i < cellsOnTheWay.size(); ++i) {
        const glm::vec3 spot = spotOf(cellsOnTheWay[i]);
        const glm::vec3 now = glm::normalize(spot - was);
        // A change of direction makes the previous spot a corner. From a start at height 0, two
        // steps along x and then a diagonal one give two points: the second cell and the last.
        if (i > 0 && glm::length(now - direction) > 1e-3f)
            corners.push_back(was);
        direction = now;
        was = spot;
    }
    corners.push_back(was);
    return corners;
}

}  // namespace game
