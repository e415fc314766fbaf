// Tweens of any value through a getter and a setter: a widget's anchored position, a
// canvas group's or image's alpha, an audio source's volume, the fog colour. Give the
// target (TweenTarget::Of(component)) so that KillTweens(&component) finds the tween
// and it ends silently, never calling the accessors, once the component is destroyed.
// The getter is read when the tween starts (after its delay), or at From().
//
//   TweenFloat([this] { return group.Alpha(); }, [this](float a) { group.SetAlpha(a); },
//              1.0f, 0.5f, TweenTarget::Of(group));
#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/tween.h"
#include "engine/tween/tween_target.h"

namespace engine {

// Each runs from the value read at its start to `end` over `seconds` [s, >= 0].
Tween TweenFloat(std::function<float()> get, std::function<void(float)> set, float end,
                 float seconds, TweenTarget target = {});
Tween TweenVec2(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                const glm::vec2& end, float seconds, TweenTarget target = {});
Tween TweenVec3(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                const glm::vec3& end, float seconds, TweenTarget target = {});
Tween TweenVec4(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                const glm::vec4& end, float seconds, TweenTarget target = {});
// A colour as red, green, blue, alpha [0, 1 each], component by component.
inline Tween TweenColor(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                        const glm::vec4& end, const float seconds, TweenTarget target = {}) {
    return TweenVec4(std::move(get), std::move(set), end, seconds, std::move(target));
}
// A rotation, the shortest way round.
Tween TweenQuat(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                const glm::quat& end, float seconds, TweenTarget target = {});

// Kills every tween and sequence whose target key is this (null: none); with complete
// they jump to their ends first. Returns how many.
int KillTweens(const void* targetKey, bool complete = false);

}  // namespace engine
