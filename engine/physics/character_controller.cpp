/*
 * Moves an upright capsule by sweeping it through the physics world. Move first pushes the capsule
 * out of overlaps, then a Mover lifts it by the step height, slides it across and lowers it again;
 * if the landing is refused, the path is run once more without the lift. The Mover works on a
 * local position and local flags, so the Transform is written once, when the result is settled.
 * The flags outlive the call: whether one Move ended on the ground decides if the next may climb.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/finite.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_state.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr int maxSlides = 4;
constexpr int maxDepenetrations = 4;
// The ground counts as under the feet this far beyond the skin [m].
constexpr float groundProbe = 0.01f;
constexpr float tiny = 1e-6f;

// The angle between a unit normal and straight up: y of 1 gives 0 degrees, 0.707 about 45. The
// clamp keeps a y rounded to just above 1 from making acos return NaN.
float SlopeOf(const glm::vec3& normal) {
    return glm::degrees(std::acos(std::clamp(normal.y, -1.0f, 1.0f)));
}

// One Move's work on the capsule's centre.
class Mover {
public:
    Mover(PhysicsWorld::Impl& state, const CharacterController& controller)
        : state(state), controller(controller), skin(controller.SkinWidth()) {}

    // Pushes out of the deepest overlap and then asks again, since one push can clear or cause
    // others. After four rounds the capsule may still overlap something.
    glm::vec3 Depenetrate(glm::vec3 at) const {
        for (int i = 0; i < maxDepenetrations; ++i) {
            const auto found = state.CapsulePenetrations(controller, at);
            if (found.empty())
                break;
            const auto deepest =
                std::max_element(found.begin(), found.end(),
                                 [](const auto& a, const auto& b) { return a.depth < b.depth; });
            at += deepest->normal * (deepest->depth + 1e-4f);
        }
        return at;
    }

    // Straight up [m, >= 0]; returns how far it got.
    float Rise(glm::vec3& at, const float distance, unsigned& flags,
               const bool reportCeiling) const {
        if (distance <= tiny)
            return 0.0f;
        // The sweep looks a skin further than the move, and the skin is taken off the hit. With
        // distance 0.3 and skin 0.08, a hit at 0.2 allows 0.12; a hit at 0.05 allows none rather
        // than a move backwards.
        const auto hit = state.SweepCapsule(controller, at, glm::vec3(0, 1, 0), distance + skin);
        const float moved = hit ? std::clamp(hit->distance - skin, 0.0f, distance) : distance;
        // The caller passes false when the rise is only for a step, so a low ceiling is not
        // reported for a player who did not move up.
        if (hit && reportCeiling)
            flags |= CharacterController::Above;
        at.y += moved;
        return moved;
    }

    // Straight down [m, >= 0], feeling for the ground a little further than it moves.
    // Returns the ground's normal when the capsule ends up standing on something.
    std::optional<glm::vec3> Fall(glm::vec3& at, const float distance, unsigned& flags) const {
        // This sweep runs even for a distance of 0, which is how a capsule walking on level ground
        // stays grounded: with a skin of 0.08, a floor up to 0.09 below is found.
        const auto hit =
            state.SweepCapsule(controller, at, glm::vec3(0, -1, 0), distance + skin + groundProbe);
        if (!hit) {
            at.y -= distance;
            return std::nullopt;
        }
        at.y -= std::clamp(hit->distance - skin, 0.0f, distance);
        // A surface that does not face upwards stops the fall but is no ground.
        if (hit->normal.y <= 0.0f)
            return std::nullopt;
        flags |= CharacterController::Below;
        return hit->normal;
    }

    // Across the floor, sliding along walls. Steep surfaces count as walls and nothing
    // lifts the capsule here: climbing is the step's job.
    void Slide(glm::vec3& at, const glm::vec3& motion, unsigned& flags) const {
        glm::vec3 remaining = motion;
        for (int i = 0; i < maxSlides; ++i) {
            const float length = glm::length(remaining);
            if (length <= tiny)
                return;
            const glm::vec3 direction = remaining / length;
            const auto hit = state.SweepCapsule(controller, at, direction, length + skin);
            if (!hit) {
                at += remaining;
                return;
            }
            const float travel = std::clamp(hit->distance - skin, 0.0f, length);
            at += direction * travel;
            flags |= CharacterController::Sides;
            // Dropping the vertical part keeps the slide level. A normal that points straight up
            // or down leaves no wall direction, so the slide ends there.
            glm::vec3 wall(hit->normal.x, 0.0f, hit->normal.z);
            if (glm::length(wall) <= tiny)
                return;
            wall = glm::normalize(wall);
            const glm::vec3 leftover = remaining - direction * travel;
            // Removes the part that presses into the wall: a leftover of (1, 0, 1) against a wall
            // facing (-1, 0, 0) becomes (0, 0, 1).
            remaining = leftover - wall * glm::dot(leftover, wall);
            // Never back the way it came (a corner).
            if (glm::dot(remaining, motion) <= 0.0f)
                return;
        }
    }

private:
    PhysicsWorld::Impl& state;
    const CharacterController& controller;
    float skin;
};

}  // namespace

void CharacterController::SetRadius(const float metres) {
    radius = std::max(metres, 0.01f);
    // The height follows the radius up, so that it never falls below two radii: radius 1.5 turns a
    // height of 2 into 3.
    height = std::max(height, 2.0f * radius);
    ShapeChanged();
}

void CharacterController::SetHeight(const float metres) {
    height = std::max(metres, 2.0f * radius);
    ShapeChanged();
}

void CharacterController::SetCenter(const glm::vec3& localCenter) {
    center = localCenter;
    ShapeChanged();
}

void CharacterController::SetStepOffset(const float metres) {
    stepOffset = std::max(metres, 0.0f);
}

void CharacterController::SetSlopeLimit(const float degrees) {
    slopeLimit = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::SetSkinWidth(const float metres) {
    skinWidth = std::max(metres, 0.001f);
}

void CharacterController::SetCollisionMask(const LayerMask mask) {
    collisionMask = mask;
}

unsigned CharacterController::Move(const glm::vec3& displacement) {
    // Must be read before the flags are cleared, as IsGrounded looks at them.
    const bool wasGrounded = IsGrounded();
    flags = None;
    lastMotion = glm::vec3(0.0f);
    // A NaN or infinite displacement leaves the object where it is, with no flags set, so it
    // counts as not grounded afterwards.
    if (!IsFinite(displacement))
        return flags;
    Transform& transform = GetTransform();
    const glm::vec3 start = transform.Position();
    PhysicsWorld* world = World();
    if (!world || !IsActiveAndEnabled()) {
        transform.SetPosition(start + displacement);
        lastMotion = displacement;
        return flags;
    }
    PhysicsWorld::Impl& state = world->State();
    state.SyncIfStale();
    const Mover mover(state, *this);

    const glm::vec3 from = mover.Depenetrate(start + center);
    const glm::vec3 across(displacement.x, 0.0f, displacement.z);
    const bool walking = glm::length(across) > tiny;
    // No step in the air or without sideways motion, so a jumping capsule is not lifted onto
    // ledges.
    const float step = walking && wasGrounded ? stepOffset : 0.0f;

    // Up by the step, across, and down again onto whatever is there.
    glm::vec3 at = from;
    unsigned stepped = None;
    const float risen =
        mover.Rise(at, step + std::max(displacement.y, 0.0f), stepped, displacement.y > 0.0f);
    mover.Slide(at, across, stepped);
    // Undoes only as much of the lift as was achieved: if a ceiling stopped a 0.3 step at 0.1, the
    // fall is 0.1.
    const float stepRise = std::min(risen, step);
    const auto ground = mover.Fall(at, stepRise + std::max(-displacement.y, 0.0f), stepped);
    // Height gained beyond what was asked for: walking onto a 0.2 kerb gives 0.2, a plain jump
    // about 0.
    const float climbed = at.y - from.y - std::max(displacement.y, 0.0f);

    // A step may not land on a slope too steep to walk, nor climb more than the step.
    const bool badStep = step > 0.0f && climbed > 1e-3f &&
                         (!ground || SlopeOf(*ground) > slopeLimit || climbed > stepOffset + 1e-3f);
    // Starts over from the freed position with clean flags and no lift, so the obstacle now stops
    // the capsule like a wall.
    if (badStep) {
        at = from;
        stepped = None;
        mover.Rise(at, std::max(displacement.y, 0.0f), stepped, displacement.y > 0.0f);
        mover.Slide(at, across, stepped);
        mover.Fall(at, std::max(-displacement.y, 0.0f), stepped);
    }
    flags = stepped;

    const glm::vec3 end = at - center;
    transform.SetPosition(end);
    // Measured from the original position, so it includes any push out of an overlap and can
    // differ from the displacement even in open space.
    lastMotion = end - start;
    state.MoveCharacter(*this);
    return flags;
}

ColliderShape CharacterController::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.axis = 1;
    // Makes the shape builder skip the object's scale, so radius and height remain world metres.
    shape.upright = true;
    return shape;
}

}  // namespace engine
