// What an AudioSource asks for, shared between the source and the device that plays it.
// Internal to engine/audio: the source writes its wishes here at once, the device takes
// them up in its next Update. Sharing (rather than pointing at each other) lets either
// side go first: a source without a device is silent, a device forgets dead sources.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine::detail {

// One playing clip of a source: its main clip or one of its one-shots.
struct AudioSound {
    std::uint64_t id = 0;  // unique in the process, so a voice can tell its sound is gone
    std::shared_ptr<const AudioClip> clip;
    float volumeScale = 1.0f;
    double time = 0.0;  // position in the clip [s]
    bool oneShot = false;
    bool paused = false;
    bool started = false;  // taken up by the device (heard, or left to run silent)
};

struct AudioSourceState {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    glm::vec3 position{0.0f};
    AudioMixerGroupId output;

    std::optional<AudioSound> main;
    std::vector<AudioSound> oneShots;

    // The sound with this id, or null.
    AudioSound* FindSound(std::uint64_t id);
    // Forgets the sound with this id (main or one-shot).
    void RemoveSound(std::uint64_t id);
};

std::uint64_t NextSoundId();

}  // namespace engine::detail
