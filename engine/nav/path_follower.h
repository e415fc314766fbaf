// PathFollower: one agent's walk along the navigation surface — its place on the surface,
// its path corridor, and its velocity. Steer says where it wants to go, Advance moves it
// there within its acceleration, always along the surface. Internal to the navigation module.
#pragma once

#include <optional>

#include <DetourPathCorridor.h>
#include <glm/vec3.hpp>

#include "engine/nav/nav_mesh.h"

namespace engine::detail {

struct AgentMotion {
    float speed = 3.5f;             // [m/s]
    float acceleration = 8.0f;      // [m/s²]
    float stoppingDistance = 0.0f;  // [m]
    bool autoBraking = true;
};

class PathFollower {
public:
    PathFollower();
    PathFollower(const PathFollower&) = delete;
    PathFollower& operator=(const PathFollower&) = delete;

    // Puts it on the surface point nearest to a point, dropping the path and the velocity;
    // false, changing nothing, when there is none near.
    bool Place(const NavMesh& mesh, const glm::vec3& point);
    // Off the surface (it went away).
    void Leave();
    bool OnSurface() const { return placed; }

    // Plans a path to the surface point nearest to the destination; false when there is
    // none near or no path starts. An unreachable destination gives a path to as near as
    // it gets.
    bool Plan(const NavMesh& mesh, const glm::vec3& destination);
    void ClearPath();
    bool HasPath() const { return hasPath; }

    // The velocity it wants now [m/s]: towards the next corner, braking for the end.
    glm::vec3 Steer(const NavMesh& mesh, const AgentMotion& motion, bool stopped);
    // Turns its velocity towards the wanted one and moves along the surface for seconds.
    void Advance(const NavMesh& mesh, const glm::vec3& wanted, const AgentMotion& motion,
                 float seconds);

    glm::vec3 Position() const;
    const glm::vec3& Velocity() const { return velocity; }
    // Along the path to its end [m]; after arriving, what was left (at most the stopping
    // distance); 0 before any path.
    float RemainingDistance(const NavMesh& mesh) const;

private:
    dtPathCorridor corridor;
    bool placed = false;
    bool hasPath = false;
    glm::vec3 target{0.0f};  // where the path ends
    glm::vec3 velocity{0.0f};
    glm::vec3 nextCorner{0.0f};
    bool nextIsEnd = false;
    std::optional<float> endDistance;  // along the path, when the end is among the next corners
    float leftOver = 0.0f;             // the remaining distance once it arrived
    mutable std::optional<float> remaining;
};

}  // namespace engine::detail
