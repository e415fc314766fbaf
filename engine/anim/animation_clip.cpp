/*
 * Builds keyframe tracks and samples them at a clip time. Added keys go through a sorted insert,
 * and a rotation key also rebuilds its track's arcs, so arcs[i] belongs to rotation keys i and i +
 * 1. Sampling clamps the time, scans for the segment that holds it and blends the two keys along
 * the clip's interpolation curve. It only reads the clip; what playback remembers is the segment
 * index, which the caller owns.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/ext/scalar_constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float shortestLength = 0.001f;

template <class Key, class Value>
void InsertKey(std::vector<Key>& keys, const float time, const Value& value) {
    // Finds the first key not earlier than time. With keys at 0, 0.5 and 1, adding 0.5 overwrites
    // the middle value and adding 0.75 inserts before the last, so neighbouring keys differ in
    // time, as the division in Blend needs.
    const auto at = std::lower_bound(keys.begin(), keys.end(), time,
                                     [](const Key& key, const float t) { return key.time < t; });
    if (at != keys.end() && at->time == time)
        at->value = value;
    else
        keys.insert(at, Key{time, value});
}

// The index of the key at or before time, scanning on from a guess when that key is not
// later than time: keys are few (a handful per limb), so a scan beats a search.
template <class Key>
std::size_t SegmentOf(const std::vector<Key>& keys, const float time, const std::size_t from = 0) {
    // A guess past the end or later than time falls back to key 0. With keys at 0, 1 and 2, time
    // 1.5 and a guess of 2, the scan restarts at 0 and stops at 1. A time before the first key
    // also gives 0, so callers test for that themselves.
    std::size_t index = from < keys.size() && keys[from].time <= time ? from : 0;
    while (index + 1 < keys.size() && keys[index + 1].time <= time)
        ++index;
    return index;
}

// The parts of glm::slerp that depend on the two keys only, computed as it does.
AnimationClip::RotationArc ArcBetween(const glm::quat& from, const glm::quat& to) {
    AnimationClip::RotationArc arc;
    arc.to = to;
    float cosTheta = glm::dot(from, to);
    // A quaternion and its negative are the same rotation, so negating the far key makes the blend
    // turn the shorter way.
    if (cosTheta < 0.0f) {
        arc.to = -to;
        cosTheta = -cosTheta;
    }
    // Nearly equal keys have a sine close to zero, which BlendAlongArc would divide by.
    arc.straight = cosTheta > 1.0f - glm::epsilon<float>();
    if (!arc.straight) {
        arc.angle = std::acos(cosTheta);
        arc.sinAngle = std::sin(arc.angle);
    }
    return arc;
}

// Equals glm::slerp(from, arc's key, a), to the bit.
glm::quat BlendAlongArc(const glm::quat& from, const AnimationClip::RotationArc& arc,
                        const float a) {
    const glm::quat& to = arc.to;
    if (arc.straight) {
        return glm::quat(glm::mix(from.w, to.w, a), glm::mix(from.x, to.x, a),
                         glm::mix(from.y, to.y, a), glm::mix(from.z, to.z, a));
    }
    return (std::sin((1.0f - a) * arc.angle) * from + std::sin(a * arc.angle) * to) / arc.sinAngle;
}

}  // namespace

// The length inside std::max is the parameter, not the member. The lower bound keeps divisions by
// the length and the wrapping of looping clips away from zero.
AnimationClip::AnimationClip(std::string name, const float length, const bool loop,
                             const Interpolation interpolation)
    : name(std::move(name)),
      length(std::max(length, shortestLength)),
      loop(loop),
      interpolation(interpolation) {}

void AnimationClip::AddPositionKey(const std::string_view path, const float time,
                                   const glm::vec3& position) {
    InsertKey(TrackOf(path).positions, ClampTime(time), position);
}

void AnimationClip::AddRotationKey(const std::string_view path, const float time,
                                   const glm::quat& rotation) {
    Track& track = TrackOf(path);
    // ArcBetween takes the arc cosine of a dot product, which is the half-turn angle only for unit
    // quaternions.
    InsertKey(track.rotations, ClampTime(time), glm::normalize(rotation));
    // A new or replaced key changes the arcs on both its sides, so all are rebuilt; n keys give n
    // - 1 arcs.
    track.arcs.clear();
    for (std::size_t i = 0; i + 1 < track.rotations.size(); ++i)
        track.arcs.push_back(ArcBetween(track.rotations[i].value, track.rotations[i + 1].value));
}

void AnimationClip::AddEulerKey(const std::string_view path, const float time,
                                const glm::vec3& degrees) {
    AddRotationKey(path, time, EulerToQuat(degrees));
}

void AnimationClip::AddEvent(const float time, std::string handler) {
    const float at = ClampTime(time);
    // The upper bound places an event after those already at its time, so events at one moment
    // keep the order they were added in.
    const auto place =
        std::upper_bound(events.begin(), events.end(), at,
                         [](const float t, const Event& event) { return t < event.time; });
    events.insert(place, Event{at, std::move(handler)});
}

const AnimationClip::Track* AnimationClip::FindTrack(const std::string_view path) const {
    for (const Track& track : tracks) {
        if (track.path == path)
            return &track;
    }
    return nullptr;
}

glm::vec3 AnimationClip::SamplePosition(const Track& track, const float time) const {
    std::uint32_t segment = 0;
    return SamplePosition(track, time, segment);
}

glm::quat AnimationClip::SampleRotation(const Track& track, const float time) const {
    std::uint32_t segment = 0;
    return SampleRotation(track, time, segment);
}

glm::vec3 AnimationClip::SamplePosition(const Track& track, const float time,
                                        std::uint32_t& segment) const {
    const std::vector<PositionKey>& keys = track.positions;
    const float t = ClampTime(time);
    const std::size_t at = SegmentOf(keys, t, segment);
    segment = static_cast<std::uint32_t>(at);
    // Holds the first key's value before it and the last key's after it; past this test a next key
    // exists.
    if (at + 1 >= keys.size() || t <= keys[at].time)
        return keys[at].value;
    return glm::mix(keys[at].value, keys[at + 1].value, Blend(keys[at].time, keys[at + 1].time, t));
}

glm::quat AnimationClip::SampleRotation(const Track& track, const float time,
                                        std::uint32_t& segment) const {
    const std::vector<RotationKey>& keys = track.rotations;
    const float t = ClampTime(time);
    const std::size_t at = SegmentOf(keys, t, segment);
    segment = static_cast<std::uint32_t>(at);
    if (at + 1 >= keys.size() || t <= keys[at].time)
        return keys[at].value;
    return BlendAlongArc(keys[at].value, track.arcs[at],
                         Blend(keys[at].time, keys[at + 1].time, t));
}

AnimationClip::Track& AnimationClip::TrackOf(const std::string_view path) {
    for (Track& track : tracks) {
        if (track.path == path)
            return track;
    }
    // Adding a track may move the others, so a reference from TrackOf is good only until the next
    // new path.
    tracks.push_back(Track{std::string(path), {}, {}, {}});
    return tracks.back();
}

float AnimationClip::ClampTime(const float time) const {
    return std::clamp(time, 0.0f, length);
}

float AnimationClip::Blend(const float from, const float to, const float time) const {
    const float linear = std::clamp((time - from) / (to - from), 0.0f, 1.0f);
    if (interpolation == Interpolation::Linear)
        return linear;
    // Smoothstep: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay as they are.
    return linear * linear * (3.0f - 2.0f * linear);
}

}  // namespace engine
