/*
 * Moves one agent over the mesh through a Detour path corridor, which holds both its position and
 * the polygons still ahead. Place seats the agent on a polygon and Plan fills the corridor up to a
 * target. In each step Steer measures the way left and picks the next corner, and Advance then
 * uses nextIsEnd and endDistance from that call to stop on the end and to decide arrival. Steer
 * therefore has to run before Advance in the same step.
 */
#include "engine/nav/path_follower.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::detail {
namespace {

// The end is noticed only once it is among this many corners, so braking and arrival cannot begin
// earlier.
constexpr int maxCorners = 4;
// An agent is on a point of the surface this close to where it was asked to be [m].
const glm::vec3 searchBox(2.0f, 2.0f, 2.0f);
// Arriving is decided at this precision [m], so that a stopping distance of 0 is reachable.
constexpr float arrivalTolerance = 1e-3f;
constexpr float stillSpeed = 1e-4f;  // [m/s]

glm::vec3 CornerAt(const float* corners, const int index) {
    return {corners[index * 3], corners[index * 3 + 1], corners[index * 3 + 2]};
}

// Horizontal distance; height is left out because steering is horizontal too.
float Across(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec3(b.x - a.x, 0.0f, b.z - a.z));
}

}  // namespace

PathFollower::PathFollower() {
    corridor.init(NavMesh::maxPathPolygons);
}

bool PathFollower::Place(const NavMesh& mesh, const glm::vec3& point) {
    const auto nearest = mesh.Nearest(point, searchBox);
    if (!nearest)
        return false;
    ClearPath();
    velocity = glm::vec3(0.0f);
    placed = true;
    // The corridor starts as a single polygon. Detour reads three consecutive floats from the
    // address of x.
    corridor.reset(nearest->polygon, &nearest->position.x);
    return true;
}

void PathFollower::Leave() {
    ClearPath();
    velocity = glm::vec3(0.0f);
    placed = false;
}

// Every false return comes before the first change, so a failed plan leaves the current path in
// use.
bool PathFollower::Plan(const NavMesh& mesh, const glm::vec3& destination) {
    if (!placed)
        return false;
    const auto end = mesh.Nearest(destination, searchBox);
    if (!end)
        return false;
    // Starts from the polygon the corridor already stands on, without searching for the nearest
    // one again.
    const SurfacePoint start{corridor.getFirstPoly(), Position()};
    glm::vec3 reached = end->position;
    const std::vector<dtPolyRef> path = mesh.PolygonPath(start, *end, reached);
    if (path.empty())
        return false;
    corridor.setCorridor(&reached.x, path.data(), static_cast<int>(path.size()));
    // The path may stop short of an unreachable destination, so the target is the point it
    // reaches, not the one asked for.
    target = reached;
    hasPath = true;
    endDistance.reset();
    remaining.reset();
    return true;
}

void PathFollower::ClearPath() {
    hasPath = false;
    endDistance.reset();
    remaining.reset();
    leftOver = 0.0f;
    // Shrinks the corridor to the polygon underfoot, so the agent loses its path but keeps its
    // place.
    if (placed)
        corridor.reset(corridor.getFirstPoly(), corridor.getPos());
}

glm::vec3 PathFollower::Position() const {
    const float* at = corridor.getPos();
    return {at[0], at[1], at[2]};
}

glm::vec3 PathFollower::Steer(const NavMesh& mesh, const AgentMotion& motion, const bool stopped) {
    endDistance.reset();
    remaining.reset();
    if (!placed || !hasPath)
        return glm::vec3(0.0f);

    float corners[maxCorners * 3];
    unsigned char flags[maxCorners];
    dtPolyRef polygons[maxCorners];
    const int count =
        corridor.findCorners(corners, flags, polygons, maxCorners, &mesh.Query(), &mesh.Filter());
    const glm::vec3 at = Position();
    if (count == 0) {
        // Only the end was left, and it is closer than Detour bothers with.
        nextCorner = target;
        nextIsEnd = true;
        endDistance = glm::distance(at, target);
    } else {
        float along = 0.0f;
        glm::vec3 previous = at;
        for (int i = 0; i < count; ++i) {
            along += glm::distance(previous, CornerAt(corners, i));
            previous = CornerAt(corners, i);
        }
        // Without the end flag on the last corner the sum covers only part of the path, so
        // endDistance stays empty.
        const bool endKnown = (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
        if (endKnown)
            endDistance = along;
        nextCorner = CornerAt(corners, 0);
        nextIsEnd = endKnown && count == 1;
    }
    // endDistance is set before either early return, so Advance can still register the arrival of
    // a stopped agent.
    if (endDistance && *endDistance <= motion.stoppingDistance + arrivalTolerance)
        return glm::vec3(0.0f);
    if (stopped)
        return glm::vec3(0.0f);

    glm::vec3 heading(nextCorner.x - at.x, 0.0f, nextCorner.z - at.z);
    const float length = glm::length(heading);
    // A corner straight above or below leaves no horizontal heading, and dividing by its length
    // would fail.
    if (length <= 1e-6f)
        return glm::vec3(0.0f);
    float speed = motion.speed;
    if (motion.autoBraking && endDistance) {
        const float toStop = std::max(*endDistance - motion.stoppingDistance, 0.0f);
        // The highest speed from which the agent can still stop in the distance left, v =
        // sqrt(2ad). At 8 m/s² with 0.25 m to go that is sqrt(4) = 2 m/s; from 3.5 m/s braking
        // starts about 0.77 m before the stopping point.
        speed = std::min(speed, std::sqrt(2.0f * motion.acceleration * toStop));
    }
    return heading / length * speed;
}

void PathFollower::Advance(const NavMesh& mesh, const glm::vec3& wanted, const AgentMotion& motion,
                           const float seconds) {
    if (!placed)
        return;
    const glm::vec3 change = wanted - velocity;
    const float most = motion.acceleration * seconds;
    const float size = glm::length(change);
    // Limits the change of velocity to what the acceleration allows: at 8 m/s² a step of 0.02 s
    // changes it by at most 0.16 m/s. A smaller change lands exactly on the wanted velocity, which
    // also keeps a zero size out of the division.
    velocity = size > most ? velocity + change * (most / size) : wanted;
    // Arrival below compares with exactly zero, so a tiny remainder must not survive.
    if (glm::length(velocity) < stillSpeed)
        velocity = glm::vec3(0.0f);

    if (velocity != glm::vec3(0.0f)) {
        const glm::vec3 at = Position();
        glm::vec3 to = at + velocity * seconds;
        // The last leg ends on the end, not beyond it.
        if (hasPath && nextIsEnd && Across(at, to) >= Across(at, target))
            to = target;
        corridor.movePosition(&to.x, &mesh.Query(), &mesh.Filter());
        // The cached length was measured from the old position.
        remaining.reset();
    }
    if (!hasPath)
        return;
    // On the last leg the distance is taken again after the move; otherwise the one Steer measured
    // before the move serves.
    const std::optional<float> toEnd =
        nextIsEnd ? std::optional<float>(glm::distance(Position(), target)) : endDistance;
    // Being near is not enough: the path is kept until the agent also stands still, so it goes on
    // braking under Steer.
    if (toEnd && *toEnd <= motion.stoppingDistance + arrivalTolerance &&
        velocity == glm::vec3(0.0f)) {
        hasPath = false;
        // With a stopping distance of 1 m, halting 0.98 m away leaves 0.98, and 1.0005 m is cut to
        // 1. Within the tolerance of the end it is 0.
        leftOver = *toEnd <= arrivalTolerance ? 0.0f : std::min(*toEnd, motion.stoppingDistance);
        endDistance.reset();
    }
}

float PathFollower::RemainingDistance(const NavMesh& mesh) const {
    if (!hasPath)
        return leftOver;
    // Measured on demand and kept until Steer, a move or a path change resets it, so repeated
    // queries in one step cost one corner search.
    if (!remaining) {
        const std::vector<dtPolyRef> path(corridor.getPath(),
                                          corridor.getPath() + corridor.getPathCount());
        remaining = LengthOf(mesh.Corners(Position(), target, path));
    }
    return *remaining;
}

}  // namespace engine::detail
