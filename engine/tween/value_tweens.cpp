/*
 * Adapts typed getters and setters to the vec4 form a ValueTrack carries, then hands the track to
 * the current TweenManager. The factories wrap the accessors, widen the end value to match, and go
 * through Run, which stores the end and creates the tween. No start is set here, because the track
 * reads it through its getter later. Only the quaternion factory changes the track's kind; the
 * others keep the component-wise Lerp.
 */
#include "engine/tween/value_tweens.h"

#include "engine/tween/tween_manager.h"
#include "engine/tween/value_track.h"

namespace engine {
namespace {

Tween Run(ValueTrack track, const glm::vec4& end, const float seconds, TweenTarget target) {
    track.end = end;
    return TweenManager::Current().Create(std::move(track), seconds, std::move(target));
}

}  // namespace

Tween TweenFloat(std::function<float()> get, std::function<void(float)> set, const float end,
                 const float seconds, TweenTarget target) {
    ValueTrack track;
    // An empty getter stays empty on the track. Wrapped in a lambda it would look set, and calling
    // it would throw std::bad_function_call.
    if (get)
        track.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f, 0.0f); };
    if (set)
        track.set = [set = std::move(set)](const glm::vec4& value) { set(value.x); };
    return Run(std::move(track), glm::vec4(end, 0.0f, 0.0f, 0.0f), seconds, std::move(target));
}

Tween TweenVec2(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                const glm::vec2& end, const float seconds, TweenTarget target) {
    ValueTrack track;
    if (get)
        track.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f); };
    if (set)
        track.set = [set = std::move(set)](const glm::vec4& value) { set(glm::vec2(value)); };
    return Run(std::move(track), glm::vec4(end, 0.0f, 0.0f), seconds, std::move(target));
}

Tween TweenVec3(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                const glm::vec3& end, const float seconds, TweenTarget target) {
    ValueTrack track;
    if (get)
        track.get = [get = std::move(get)] { return glm::vec4(get(), 0.0f); };
    if (set)
        track.set = [set = std::move(set)](const glm::vec4& value) { set(glm::vec3(value)); };
    return Run(std::move(track), glm::vec4(end, 0.0f), seconds, std::move(target));
}

Tween TweenVec4(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                const glm::vec4& end, const float seconds, TweenTarget target) {
    ValueTrack track;
    // These already use vec4, so they move straight in and an empty one stays empty without a
    // check.
    track.get = std::move(get);
    track.set = std::move(set);
    return Run(std::move(track), end, seconds, std::move(target));
}

Tween TweenQuat(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                const glm::quat& end, const float seconds, TweenTarget target) {
    ValueTrack track;
    // The default Lerp would blend the four components separately and leave the unit length
    // between the ends.
    track.kind = ValueTrack::Kind::Rotation;
    if (get)
        track.get = [get = std::move(get)] { return ValueTrack::Pack(get()); };
    if (set) {
        track.set = [set = std::move(set)](const glm::vec4& value) {
            set(ValueTrack::Unpack(value));
        };
    }
    return Run(std::move(track), ValueTrack::Pack(end), seconds, std::move(target));
}

int KillTweens(const void* targetKey, const bool complete) {
    return TweenManager::Current().Kill(targetKey, complete);
}

}  // namespace engine
