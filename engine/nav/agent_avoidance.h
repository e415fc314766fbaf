// AgentAvoidance: steers agents that avoid others around their nearest neighbours, with
// Detour's sampled velocity planning. Internal to the navigation module.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

class dtObstacleAvoidanceQuery;

namespace engine::detail {

struct AgentDisc {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float radius = 0.5f;
    float speed = 0.0f;  // the most it may go [m/s]
    bool avoids = false;
};

class AgentAvoidance {
public:
    AgentAvoidance();
    ~AgentAvoidance();

    // Replaces the wanted velocity of every disc that avoids by one that keeps it clear of
    // the others (whether they avoid or not).
    void Adjust(const std::vector<AgentDisc>& discs, std::vector<glm::vec3>& wanted);

private:
    struct Free {
        void operator()(dtObstacleAvoidanceQuery* query) const;
    };
    std::unique_ptr<dtObstacleAvoidanceQuery, Free> query;
};

}  // namespace engine::detail
