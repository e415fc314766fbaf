// VolumeFade: a source's volume moving to a target over a time, advanced by a call each
// frame. It holds no reference to the source, so the owner of both decides their lives.
#pragma once

#include "engine/audio/audio_source.h"

namespace engine {

class VolumeFade {
public:
    // A fade that is already done.
    VolumeFade() = default;
    // From the source's present volume to target [0..1] in duration [s; 0 or less jumps].
    VolumeFade(const AudioSource& source, float target, float duration);

    // Moves source's volume on by dt [s, >= 0], linearly; true once it is at the target.
    bool Advance(AudioSource& source, float dt);
    bool IsDone() const { return elapsed >= duration; }
    float Target() const { return to; }

private:
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
};

}  // namespace engine
