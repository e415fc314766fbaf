// AudioBackend: what the device needs from an output — a fixed set of voices that play
// clips at a gain and a place. Internal to engine/audio; the device decides which sound
// gets which voice, the backend only makes it heard (OpenAL) or does nothing (null).
#pragma once

#include <memory>
#include <span>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"

namespace engine::detail {

// How one voice is heard, recomputed by the device every frame.
struct VoiceParams {
    float gain = 1.0f;         // everything multiplied in: volume, mixer, distance
    bool headRelative = true;  // 2D: at the listener, unpanned
    glm::vec3 position{0.0f};  // world position when not head-relative [m]

    bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Brackets one frame's changes so that they are heard together.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}

    // Starts clip on voice [0..voice count) at offset [s]. wide: a mono clip is played on
    // both channels unpanned (2D).
    virtual void Start(int voice, const std::shared_ptr<const AudioClip>& clip, bool wide,
                       bool loop, float offsetSeconds, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual void SetParams(int voice, const VoiceParams& params) = 0;
    virtual void SetListener(const AudioListener& listener) = 0;

    // Loopback only: mixes interleaved stereo float frames; false for other outputs.
    virtual bool Render(std::span<float> /*interleavedStereo*/) { return false; }
};

}  // namespace engine::detail
