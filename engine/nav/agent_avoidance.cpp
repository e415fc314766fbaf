/*
 * Adjusts the agents' wanted velocities so that they steer round each other. For each moving agent
 * that avoids, Adjust gathers the nearest discs, loads them as circles into one reused Detour
 * query and replaces the wanted velocity with the best one sampled.
 */
#include "engine/nav/agent_avoidance.h"

#include <algorithm>
#include <utility>

#include <DetourObstacleAvoidance.h>
#include <glm/geometric.hpp>

namespace engine::detail {
namespace {

// Both the query's circle capacity and the length the neighbour list is cut to.
constexpr int maxNeighbours = 6;
// Others further than this many radii are not worth steering around.
constexpr float rangeInRadii = 12.0f;

// The weights trade keeping to the wanted velocity, keeping to the current one, choice of side and
// time to impact; horizTime is how many seconds ahead collisions count.
dtObstacleAvoidanceParams Params() {
    dtObstacleAvoidanceParams params;
    params.velBias = 0.4f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = 7;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 3;
    return params;
}

}  // namespace

void AgentAvoidance::Free::operator()(dtObstacleAvoidanceQuery* q) const {
    dtFreeObstacleAvoidanceQuery(q);
}

AgentAvoidance::AgentAvoidance() : query(dtAllocObstacleAvoidanceQuery()) {
    // The zero reserves no wall segments: only other agents are avoided here.
    if (query)
        query->init(maxNeighbours, 0);
}

AgentAvoidance::~AgentAvoidance() = default;

// Both lists run in parallel, one entry per disc. Results are written in place, so agents later in
// the list already see the steered velocities of earlier ones.
void AgentAvoidance::Adjust(const std::vector<AgentDisc>& discs, std::vector<glm::vec3>& wanted) {
    if (!query)
        return;
    const dtObstacleAvoidanceParams params = Params();
    std::vector<std::pair<float, std::size_t>> near;
    for (std::size_t i = 0; i < discs.size(); ++i) {
        const AgentDisc& self = discs[i];
        // Standing still (arrived, stopped) stays still.
        if (!self.avoids || wanted[i] == glm::vec3(0.0f))
            continue;
        near.clear();
        const float range = self.radius * rangeInRadii;
        for (std::size_t j = 0; j < discs.size(); ++j) {
            if (j == i)
                continue;
            const glm::vec3 offset = discs[j].position - self.position;
            const float distance = glm::length(glm::vec3(offset.x, 0.0f, offset.z));
            // Distance is measured on the ground: a radius of 0.5 looks 6 m around. The height
            // limit leaves out agents on another floor.
            if (distance < range && std::abs(offset.y) < 2.0f)
                near.emplace_back(distance, j);
        }
        if (near.empty())
            continue;
        // Pairs sort by distance, then by index, so the cut keeps the nearest and ties always fall
        // the same way.
        std::sort(near.begin(), near.end());
        if (near.size() > maxNeighbours)
            near.resize(maxNeighbours);
        query->reset();
        for (const auto& [distance, j] : near) {
            query->addCircle(&discs[j].position.x, discs[j].radius, &discs[j].velocity.x,
                             &wanted[j].x);
        }
        glm::vec3 steered(0.0f);
        query->sampleVelocityAdaptive(&self.position.x, self.radius, self.speed, &self.velocity.x,
                                      &wanted[i].x, &steered.x, &params);
        wanted[i] = glm::vec3(steered.x, 0.0f, steered.z);
    }
}

}  // namespace engine::detail
