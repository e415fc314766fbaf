// Clips the audio tests play: tones whose level says where in the clip they are.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::testing_clips {

constexpr int kRate = 48000;

// A mono sine of frequency [Hz] whose amplitude runs linearly from startLevel to endLevel.
inline std::shared_ptr<const AudioClip> Tone(float seconds, float startLevel = 0.5f,
                                             float endLevel = 0.5f, float frequency = 440.0f) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float level = startLevel + (endLevel - startLevel) * t / seconds;
        samples[i] = level * std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
    }
    return AudioClip::FromFloat("tone", 1, kRate, std::move(samples)).clip;
}

}  // namespace engine::testing_clips
