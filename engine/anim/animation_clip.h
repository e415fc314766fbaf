// AnimationClip: keyframed motion of an object's rigid parts. Each track names a child by
// its path below the animated object ("Body/Hips/Torso", names joined by '/'; "" is the
// object itself) and keys its local position and/or local rotation over time. Events are
// named moments of the clip ("OnPick" at 0.6 s) that the Animator raises as it plays.
//
// Clips are built once and shared (std::shared_ptr<const AnimationClip>) by every
// controller and animator that plays them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class AnimationClip {
public:
    // How values move between two keys: at an even pace, or easing out of one key and into
    // the next (smoothstep), which reads as weight in a limb.
    enum class Interpolation { Linear, Smooth };

    struct PositionKey {
        float time;  // [s]
        glm::vec3 value;
    };
    struct RotationKey {
        float time;  // [s]
        glm::quat value;
    };
    // The turn from one rotation key to the next, worked out once when the keys are set:
    // sampling then costs two sines instead of an arc cosine and three sines.
    struct RotationArc {
        glm::quat to;           // the next key, on the short side of the first
        float angle = 0.0f;     // [radians] between the two
        float sinAngle = 0.0f;  // of angle
        bool straight = false;  // so close that they blend as four numbers
    };
    struct Track {
        std::string path;
        std::vector<PositionKey> positions;  // sorted by time; empty: position not animated
        std::vector<RotationKey> rotations;  // sorted by time; empty: rotation not animated
        std::vector<RotationArc> arcs;       // one for each pair of neighbouring rotations
    };
    struct Event {
        float time;           // [s, within 0..Length]
        std::string handler;  // the name receivers subscribe to
    };

    // A clip of this length [s, > 0; smaller values become 1 ms]; a looping one wraps.
    AnimationClip(std::string name, float length, bool loop,
                  Interpolation interpolation = Interpolation::Smooth);

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    bool IsLooping() const { return loop; }
    Interpolation GetInterpolation() const { return interpolation; }

    // Adds a key to the track of this path (made on first use); a key at the time of an
    // existing one replaces it. Times are clamped into 0..Length.
    void AddPositionKey(std::string_view path, float time, const glm::vec3& position);
    void AddRotationKey(std::string_view path, float time, const glm::quat& rotation);
    // The same, from Euler angles [degrees] in the Transform's convention.
    void AddEulerKey(std::string_view path, float time, const glm::vec3& degrees);
    // An event raised when playback passes this time [s, clamped into 0..Length].
    void AddEvent(float time, std::string handler);

    const std::vector<Track>& Tracks() const { return tracks; }
    const std::vector<Event>& Events() const { return events; }
    // The track of this path, or null.
    const Track* FindTrack(std::string_view path) const;

    // The track's value at a clip time [s, clamped into 0..Length]; before the first key
    // the first key's value, after the last the last's. Callers check the keys exist.
    glm::vec3 SamplePosition(const Track& track, float time) const;
    glm::quat SampleRotation(const Track& track, float time) const;
    // The same, looking for the time's keys from segment (the index of a key; any value is
    // safe) and leaving there the one found: playback that moves on finds them at once.
    glm::vec3 SamplePosition(const Track& track, float time, std::uint32_t& segment) const;
    glm::quat SampleRotation(const Track& track, float time, std::uint32_t& segment) const;

private:
    Track& TrackOf(std::string_view path);
    float ClampTime(float time) const;
    float Blend(float from, float to, float time) const;

    std::string name;
    float length;
    bool loop;
    Interpolation interpolation;
    std::vector<Track> tracks;
    std::vector<Event> events;
};

}  // namespace engine
