/*
 * Describes each transform tween as a ValueTrack: a getter, a setter and an end value, all carried
 * in a vec4 whatever they stand for. The public functions choose world or local space and pass on
 * to shared builders, and Run hands the finished track to the current TweenManager together with
 * its target. Nothing is read from the transform's pose here; the getter is stored for the tween
 * to call later.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_track.h"

namespace engine {
namespace {

enum class Space { World, Local };

// The address is the key that KillTweens looks for, and the token belongs to the scene object. The
// track's closures hold a bare pointer to the transform, so they must not be called once that
// object is gone.
TweenTarget TargetOf(const Transform& transform) {
    return {&transform, transform.GetSceneObject().LifetimeToken()};
}

Tween Run(const Transform& transform, ValueTrack track, const float seconds) {
    return TweenManager::Current().Create(std::move(track), seconds, TargetOf(transform));
}

// Fills in only the getter and setter; the caller must still set the end, and the kind if it is
// not the default.
ValueTrack PositionTrack(Transform& transform, const Space space) {
    Transform* const at = &transform;
    ValueTrack track;
    if (space == Space::World) {
        track.get = [at] { return glm::vec4(at->Position(), 0.0f); };
        track.set = [at](const glm::vec4& value) { at->SetPosition(glm::vec3(value)); };
    } else {
        track.get = [at] { return glm::vec4(at->LocalPosition(), 0.0f); };
        track.set = [at](const glm::vec4& value) { at->SetLocalPosition(glm::vec3(value)); };
    }
    return track;
}

Tween Move(Transform& transform, const glm::vec3& end, const float seconds, const Space space) {
    ValueTrack track = PositionTrack(transform, space);
    track.end = glm::vec4(end, 0.0f);
    return Run(transform, std::move(track), seconds);
}

// The axis indexes a vec3, so it must be 0, 1 or 2 for x, y or z.
Tween MoveAxis(Transform& transform, const int axis, const float end, const float seconds,
               const Space space) {
    Transform* const at = &transform;
    const bool world = space == Space::World;
    ValueTrack track;
    track.get = [at, axis, world] {
        // The single coordinate travels in x whichever axis it is; the setter and the end value
        // below rely on the same place.
        return glm::vec4((world ? at->Position() : at->LocalPosition())[axis], 0.0f, 0.0f, 0.0f);
    };
    track.set = [at, axis, world](const glm::vec4& value) {
        // Read afresh at each step rather than captured once: with x and y tweens running
        // together, a stored position would make each undo the other's progress.
        glm::vec3 position = world ? at->Position() : at->LocalPosition();
        position[axis] = value.x;
        if (world) {
            at->SetPosition(position);
        } else {
            at->SetLocalPosition(position);
        }
    };
    track.end = glm::vec4(end, 0.0f, 0.0f, 0.0f);
    return Run(transform, std::move(track), seconds);
}

Tween Jump(Transform& transform, const glm::vec3& end, const float height, const int jumps,
           const float seconds, const Space space) {
    ValueTrack track = PositionTrack(transform, space);
    track.kind = ValueTrack::Kind::Jump;
    track.end = glm::vec4(end, 0.0f);
    track.jumpHeight = height;
    // Zero or negative counts are taken as one hop.
    track.jumpCount = jumps < 1 ? 1 : jumps;
    return Run(transform, std::move(track), seconds);
}

// Carries quaternions packed into a vec4, so an end value for this kind must go through Pack as
// well. TweenRotateBy reuses the accessors but replaces the kind.
ValueTrack RotationTrack(Transform& transform, const Space space) {
    Transform* const at = &transform;
    ValueTrack track;
    track.kind = ValueTrack::Kind::Rotation;
    if (space == Space::World) {
        track.get = [at] { return ValueTrack::Pack(at->Rotation()); };
        track.set = [at](const glm::vec4& value) { at->SetRotation(ValueTrack::Unpack(value)); };
    } else {
        track.get = [at] { return ValueTrack::Pack(at->LocalRotation()); };
        track.set = [at](const glm::vec4& value) {
            at->SetLocalRotation(ValueTrack::Unpack(value));
        };
    }
    return track;
}

Tween Rotate(Transform& transform, const glm::quat& end, const float seconds, const Space space) {
    ValueTrack track = RotationTrack(transform, space);
    track.end = ValueTrack::Pack(end);
    return Run(transform, std::move(track), seconds);
}

// Keeps the track's default kind, so the three angles are treated as plain numbers and not as a
// rotation. From 350 to 10 degrees this goes back through 340 degrees, where the shortest way
// would be 20.
Tween RotateEuler(Transform& transform, const glm::vec3& endDegrees, const float seconds,
                  const Space space) {
    Transform* const at = &transform;
    const bool world = space == Space::World;
    ValueTrack track;
    track.get = [at, world] {
        return glm::vec4(world ? at->EulerAngles() : at->LocalEulerAngles(), 0.0f);
    };
    track.set = [at, world](const glm::vec4& value) {
        if (world) {
            at->SetEulerAngles(glm::vec3(value));
        } else {
            at->SetLocalEulerAngles(glm::vec3(value));
        }
    };
    // Not wrapped to a single turn, so an end of 720 from 0 means two full turns.
    track.end = glm::vec4(endDegrees, 0.0f);
    return Run(transform, std::move(track), seconds);
}

Tween RotateTo(Transform& transform, const glm::vec3& endDegrees, const float seconds,
               const RotateMode mode, const Space space) {
    if (mode == RotateMode::Euler)
        return RotateEuler(transform, endDegrees, seconds, space);
    // A quaternion keeps the orientation but not whole turns: 360 degrees ends up the same as 0,
    // so such a tween would show no spin.
    return Rotate(transform, EulerToQuat(endDegrees), seconds, space);
}

}  // namespace

Tween TweenMove(Transform& transform, const glm::vec3& end, const float seconds) {
    return Move(transform, end, seconds, Space::World);
}

Tween TweenLocalMove(Transform& transform, const glm::vec3& end, const float seconds) {
    return Move(transform, end, seconds, Space::Local);
}

Tween TweenMoveX(Transform& transform, const float end, const float seconds) {
    return MoveAxis(transform, 0, end, seconds, Space::World);
}

Tween TweenMoveY(Transform& transform, const float end, const float seconds) {
    return MoveAxis(transform, 1, end, seconds, Space::World);
}

Tween TweenMoveZ(Transform& transform, const float end, const float seconds) {
    return MoveAxis(transform, 2, end, seconds, Space::World);
}

Tween TweenLocalMoveX(Transform& transform, const float end, const float seconds) {
    return MoveAxis(transform, 0, end, seconds, Space::Local);
}

Tween TweenLocalMoveY(Transform& transform, const float end, const float seconds) {
    return MoveAxis(transform, 1, end, seconds, Space::Local);
}

Tween TweenLocalMoveZ(Transform& transform, const float end, const float seconds) {
    return MoveAxis(transform, 2, end, seconds, Space::Local);
}

Tween TweenJump(Transform& transform, const glm::vec3& end, const float height, const int jumps,
                const float seconds) {
    return Jump(transform, end, height, jumps, seconds, Space::World);
}

Tween TweenLocalJump(Transform& transform, const glm::vec3& end, const float height,
                     const int jumps, const float seconds) {
    return Jump(transform, end, height, jumps, seconds, Space::Local);
}

Tween TweenRotate(Transform& transform, const glm::quat& end, const float seconds) {
    return Rotate(transform, end, seconds, Space::World);
}

Tween TweenRotate(Transform& transform, const glm::vec3& endDegrees, const float seconds,
                  const RotateMode mode) {
    return RotateTo(transform, endDegrees, seconds, mode, Space::World);
}

Tween TweenLocalRotate(Transform& transform, const glm::quat& end, const float seconds) {
    return Rotate(transform, end, seconds, Space::Local);
}

Tween TweenLocalRotate(Transform& transform, const glm::vec3& endDegrees, const float seconds,
                       const RotateMode mode) {
    return RotateTo(transform, endDegrees, seconds, mode, Space::Local);
}

// Borrows the local getter and setter, then changes what the end means: degrees to turn by, not a
// packed quaternion. As a quaternion, a full turn of 360 would be indistinguishable from no turn.
Tween TweenRotateBy(Transform& transform, const glm::vec3& degrees, const float seconds) {
    ValueTrack track = RotationTrack(transform, Space::Local);
    track.kind = ValueTrack::Kind::RotationBy;
    track.end = glm::vec4(degrees, 0.0f);
    return Run(transform, std::move(track), seconds);
}

Tween TweenScale(Transform& transform, const glm::vec3& end, const float seconds) {
    Transform* const at = &transform;
    ValueTrack track;
    track.get = [at] { return glm::vec4(at->LocalScale(), 0.0f); };
    track.set = [at](const glm::vec4& value) { at->SetLocalScale(glm::vec3(value)); };
    track.end = glm::vec4(end, 0.0f);
    return Run(transform, std::move(track), seconds);
}

// Spreads the number over all three axes, so 0.5 becomes (0.5, 0.5, 0.5), and any uneven scale
// ends up uniform.
Tween TweenScale(Transform& transform, const float end, const float seconds) {
    return TweenScale(transform, glm::vec3(end), seconds);
}

// Matches by address, the same key that TargetOf gives to each tween made here.
int KillTweens(const Transform& transform, const bool complete) {
    return TweenManager::Current().Kill(&transform, complete);
}

int KillTweens(const SceneObject& object, const bool complete) {
    TweenManager& manager = TweenManager::Current();
    // The tweens made above are keyed by the transform, so killing by the object alone would miss
    // them. C++ does not fix which of the two calls runs first, so nothing may depend on their
    // order.
    return manager.Kill(&object.GetTransform(), complete) + manager.Kill(&object, complete);
}

}  // namespace engine
