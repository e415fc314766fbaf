/*
 * Moves a Transform over the navigation surface that has adopted the agent. Steer yields the
 * velocity the agent would like, Advance moves the path follower by the velocity it is given, and
 * Turn and WriteTransform carry the result to the Transform. The heading flag records that a
 * destination is being pursued, so that Replan can plan the way again. Without a surface and its
 * mesh, movement calls do nothing.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/nav/navigation_surface.h"
#include "engine/nav/path_follower.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// A Transform this far from where the agent put it was moved by someone else [m].
constexpr float movedAway = 1e-3f;

// Brings an angle into [-180, 180). 350 becomes 530, then 170, then -10. std::fmod keeps the sign
// of its input, hence the correction: -190 becomes -10, then 350, then 170.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees - 180.0f;
}

}  // namespace

NavMeshAgent::NavMeshAgent() : follower(std::make_unique<detail::PathFollower>()) {}

NavMeshAgent::~NavMeshAgent() {
    // Null once Leave has run, so an agent already disabled is not released again.
    if (surface)
        surface->Release(*this);
}

void NavMeshAgent::SetSpeed(const float metresPerSecond) {
    speed = std::max(metresPerSecond, 0.0f);
}

void NavMeshAgent::SetAngularSpeed(const float degreesPerSecond) {
    angularSpeed = std::max(degreesPerSecond, 0.0f);
}

void NavMeshAgent::SetAcceleration(const float metresPerSecondSquared) {
    // Unlike the speed, never quite zero.
    acceleration = std::max(metresPerSecondSquared, 1e-3f);
}

void NavMeshAgent::SetStoppingDistance(const float metres) {
    stoppingDistance = std::max(metres, 0.0f);
}

void NavMeshAgent::SetAutoBraking(const bool brake) {
    autoBraking = brake;
}

void NavMeshAgent::SetRadius(const float metres) {
    radius = std::max(metres, 0.01f);
}

void NavMeshAgent::SetHeight(const float metres) {
    height = std::max(metres, 0.01f);
}

void NavMeshAgent::SetObstacleAvoidance(const bool avoid) {
    obstacleAvoidance = avoid;
}

bool NavMeshAgent::SetDestination(const glm::vec3& wantedDestination) {
    destination = wantedDestination;
    // Cleared before the checks, so a refused destination is not taken up by a later Replan.
    heading = false;
    if (!surface || !surface->Mesh())
        return false;
    heading = follower->Plan(*surface->Mesh(), destination);
    if (!heading)
        follower->ClearPath();
    return heading;
}

void NavMeshAgent::ResetPath() {
    heading = false;
    follower->ClearPath();
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    // Tried before anything changes: if the position cannot be placed, the agent keeps its path
    // and its Transform.
    if (!surface || !surface->Mesh() || !follower->Place(*surface->Mesh(), position))
        return false;
    heading = false;
    // Writes the follower's position, which need not be exactly the one asked for.
    WriteTransform();
    return true;
}

bool NavMeshAgent::HasPath() const {
    return follower->HasPath();
}

float NavMeshAgent::RemainingDistance() const {
    // Zero also stands for having no mesh, so it does not by itself prove arrival.
    if (!surface || !surface->Mesh())
        return 0.0f;
    return follower->RemainingDistance(*surface->Mesh());
}

glm::vec3 NavMeshAgent::Velocity() const {
    return follower->Velocity();
}

void NavMeshAgent::SetIsStopped(const bool stopped) {
    isStopped = stopped;
}

bool NavMeshAgent::IsOnNavMesh() const {
    return surface && surface->Mesh() && follower->OnSurface();
}

void NavMeshAgent::OnEnable() {
    if (NavigationSurface* active = NavigationSurface::Active())
        active->Adopt(*this);
}

void NavMeshAgent::OnDisable() {
    // Has to come before Leave, which clears the surface pointer.
    if (surface)
        surface->Release(*this);
    Leave();
}

void NavMeshAgent::Join(NavigationSurface& joined) {
    surface = &joined;
    Replan();
}

// Keeps heading and destination, so an agent that joins a surface again resumes its way through
// Replan.
void NavMeshAgent::Leave() {
    surface = nullptr;
    follower->Leave();
}

void NavMeshAgent::Replan() {
    if (!surface || !surface->Mesh()) {
        follower->Leave();
        return;
    }
    const glm::vec3 at = GetTransform().Position();
    // The agent must stand on the mesh before a path can start from it. When it finds no place,
    // heading stays set and a later Replan can try again.
    if (!follower->Place(*surface->Mesh(), at)) {
        follower->Leave();
        return;
    }
    WriteTransform();
    // A failed plan clears heading, which gives the destination up.
    if (heading)
        heading = follower->Plan(*surface->Mesh(), destination);
}

glm::vec3 NavMeshAgent::Steer() {
    if (!surface || !surface->Mesh() || !follower->OnSurface())
        return glm::vec3(0.0f);
    // Compares with the position last written by WriteTransform; differences up to a millimetre
    // pass as rounding.
    if (glm::distance(GetTransform().Position(), written) > movedAway) {
        // Moved from outside: it stands where it was put, on the surface, without a path.
        Warp(GetTransform().Position());
        return glm::vec3(0.0f);
    }
    const detail::AgentMotion motion{speed, acceleration, stoppingDistance, autoBraking};
    return follower->Steer(*surface->Mesh(), motion, isStopped);
}

// Takes the velocity separately from Steer, so it can be adjusted in between. The Transform
// changes only when WriteTransform runs.
void NavMeshAgent::Advance(const glm::vec3& wanted, const float seconds) {
    if (!surface || !surface->Mesh() || !follower->OnSurface())
        return;
    const detail::AgentMotion motion{speed, acceleration, stoppingDistance, autoBraking};
    follower->Advance(*surface->Mesh(), wanted, motion, seconds);
    // The follower has dropped its path, so there is no destination left for Replan to restore.
    if (!follower->HasPath())
        heading = false;
}

void NavMeshAgent::Turn(const float seconds) {
    const glm::vec3 velocity = follower->Velocity();
    const glm::vec2 across(velocity.x, velocity.z);
    // Below 1 mm/s the direction means little, so the agent keeps facing the way it did.
    if (glm::length(across) < 1e-3f)
        return;
    Transform& transform = GetTransform();
    const glm::vec3 forward = transform.Forward();
    // Yaw as the engine counts it: from +z towards +x.
    const float current = glm::degrees(std::atan2(forward.x, forward.z));
    // The second component of across holds the world's z, which matches the yaw above.
    const float target = glm::degrees(std::atan2(across.x, across.y));
    // Wrapping picks the shorter way round: from 170 to -170 is -340 unwrapped, but 20 here.
    const float turn = WrapDegrees(target - current);
    const float most = angularSpeed * seconds;
    // At 120 degrees per second and a 0.05 s frame the turn is at most 6 degrees, so those 20 take
    // four frames.
    const float yaw = current + std::clamp(turn, -most, most);
    // Pitch and roll are set to zero, so the agent stays upright.
    transform.SetRotation(EulerToQuat({0.0f, yaw, 0.0f}));
}

void NavMeshAgent::WriteTransform() {
    if (!follower->OnSurface())
        return;
    const glm::vec3 at = follower->Position();
    Transform& transform = GetTransform();
    // Standing, with nothing else having moved it: it already stands there, and a write
    // would only tell physics and rendering of a move that did not happen.
    if (at == written && transform.Version() == writtenVersion)
        return;
    // Remembered for Steer, which takes any larger difference from it as a move from outside.
    written = at;
    transform.SetPosition(written);
    // Read after SetPosition, so that this write itself is not mistaken for someone else's change
    // next time.
    writtenVersion = transform.Version();
}

}  // namespace engine
