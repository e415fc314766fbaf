// NavMeshAgent: walks its object over the active navigation surface. SetDestination plans
// a path at once (PathPending is never true); the agent then follows it at Speed, within
// Acceleration, slows down for the end (AutoBraking) and stops within StoppingDistance of
// it, always keeping to the surface. It turns its Transform towards its velocity at
// AngularSpeed, about the vertical axis only.
//
// Agents move with the physics phase of the frame loop (fixed 0.02 s steps) and write
// their Transform each step. Moving the Transform from outside puts the agent on the
// surface point nearest to it and drops its path (as Warp does); turning it does not.
// When the surface is rebuilt every agent is put back on it and plans its path again.
#pragma once

#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine {

class NavigationSurface;
namespace detail {
class PathFollower;
}

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // --- how it walks ---
    float Speed() const { return speed; }
    void SetSpeed(float metresPerSecond);  // [m/s, >= 0; default 3.5]
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);  // [deg/s, >= 0; default 120]
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float metresPerSecondSquared);  // [m/s², > 0; default 8]
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float metres);  // [m, >= 0; default 0]
    bool AutoBraking() const { return autoBraking; }
    void SetAutoBraking(bool brake);  // [default on]
    // Its size, for steering around other agents [m; defaults 0.5 and 2]. The surface keeps
    // it from walls by the radius it was built for.
    float Radius() const { return radius; }
    void SetRadius(float metres);
    float Height() const { return height; }
    void SetHeight(float metres);
    // Whether it steers around other agents [default on].
    bool ObstacleAvoidance() const { return obstacleAvoidance; }
    void SetObstacleAvoidance(bool avoid);

    // --- where it goes ---
    // Plans a path to the surface point nearest to the destination (within 2 m). False,
    // keeping no path, when it is not on a surface or nothing walkable is near there.
    bool SetDestination(const glm::vec3& destination);
    const glm::vec3& Destination() const { return destination; }
    void ResetPath();
    // Puts it on the surface point nearest to a position, without a path. False when none is near.
    bool Warp(const glm::vec3& position);

    // --- what it is doing ---
    bool PathPending() const { return false; }
    bool HasPath() const;
    // Along the path to its end [m]; once arrived, what was left (at most the stopping distance).
    float RemainingDistance() const;
    glm::vec3 Velocity() const;  // [m/s, world]; exactly zero once it has stopped
    bool IsStopped() const { return isStopped; }
    // A stopped agent brakes and waits, keeping its path.
    void SetIsStopped(bool stopped);
    bool IsOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSurface;

    // Called by its surface.
    void Join(NavigationSurface& joined);
    void Leave();
    void Replan();
    glm::vec3 Steer();
    void Advance(const glm::vec3& wanted, float seconds);
    void Turn(float seconds);
    void WriteTransform();

    NavigationSurface* surface = nullptr;  // set while it walks on one; cleared by the surface
    std::unique_ptr<detail::PathFollower> follower;
    float speed = 3.5f;
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2.0f;
    bool obstacleAvoidance = true;
    bool isStopped = false;
    glm::vec3 destination{0.0f};
    bool heading = false;     // it has a destination it has not reached yet
    glm::vec3 written{0.0f};  // the position it last wrote to its Transform
    // The Transform's version right after that write; unset before the first.
    std::optional<unsigned> writtenVersion;
};

}  // namespace engine
