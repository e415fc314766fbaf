// Tweens of a Transform: move, move of one axis, jump, rotate (to a rotation, or by
// angles), scale — in world space or local (under the parent). Each is keyed by the
// transform for KillTweens and ends silently once its scene object is destroyed. The
// start is read when the tween starts (after its delay).
//
//   TweenJump(item, slot, 0.5f, 1, 0.3f);
//   TweenRotate(item, rotation, 0.3f);
//   TweenScale(item, glm::vec3(1.0f), 0.3f);
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/tween.h"

namespace engine {

class Transform;
class SceneObject;

// How a rotation tween to Euler angles travels.
enum class RotateMode {
    Shortest,  // the shortest way round to the same orientation (quaternion)
    Euler,     // each angle straight from its current value [0, 360) to the one given
};

// Every duration is `seconds` [s, >= 0]; positions in metres, angles in degrees.
Tween TweenMove(Transform& transform, const glm::vec3& end, float seconds);
Tween TweenLocalMove(Transform& transform, const glm::vec3& end, float seconds);
// One coordinate to `end`; the other two stay as they are at each step, so moves of
// different axes combine.
Tween TweenMoveX(Transform& transform, float end, float seconds);
Tween TweenMoveY(Transform& transform, float end, float seconds);
Tween TweenMoveZ(Transform& transform, float end, float seconds);
Tween TweenLocalMoveX(Transform& transform, float end, float seconds);
Tween TweenLocalMoveY(Transform& transform, float end, float seconds);
Tween TweenLocalMoveZ(Transform& transform, float end, float seconds);
// Moves to `end` in `jumps` parabolic hops of `height` above the straight line (+Y),
// landing exactly on `end` [jumps: >= 1; height: metres, negative dips].
Tween TweenJump(Transform& transform, const glm::vec3& end, float height, int jumps, float seconds);
Tween TweenLocalJump(Transform& transform, const glm::vec3& end, float height, int jumps,
                     float seconds);
Tween TweenRotate(Transform& transform, const glm::quat& end, float seconds);
Tween TweenRotate(Transform& transform, const glm::vec3& endDegrees, float seconds,
                  RotateMode mode = RotateMode::Shortest);
Tween TweenLocalRotate(Transform& transform, const glm::quat& end, float seconds);
Tween TweenLocalRotate(Transform& transform, const glm::vec3& endDegrees, float seconds,
                       RotateMode mode = RotateMode::Shortest);
// Turns by these angles about the transform's own axes, added to the rotation it has
// at the start: (360, 0, 0) is one full turn about local x.
Tween TweenRotateBy(Transform& transform, const glm::vec3& degrees, float seconds);
Tween TweenScale(Transform& transform, const glm::vec3& end, float seconds);  // local scale
Tween TweenScale(Transform& transform, float end, float seconds);             // uniform

// Kills the tweens of this transform (and, for an object, those keyed by the object).
// With complete they jump to their ends first. Returns how many.
int KillTweens(const Transform& transform, bool complete = false);
int KillTweens(const SceneObject& object, bool complete = false);

}  // namespace engine
