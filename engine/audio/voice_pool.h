// VoicePool: the device's fixed set of voices and which sound each one plays. Internal to
// engine/audio. When every voice is busy a new sound takes the voice of the oldest
// one-shot; with no one-shot playing it goes without.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source_state.h"

namespace engine::detail {

struct Voice {
    std::weak_ptr<AudioSourceState> owner;
    std::uint64_t soundId = 0;
    std::uint64_t startOrder = 0;  // larger is younger
    bool inUse = false;
    bool oneShot = false;
    bool paused = false;
    bool loop = false;
    VoiceParams sent;  // what the backend was last told
};

class VoicePool {
public:
    // count [> 0] voices, all free.
    explicit VoicePool(int count);

    int Count() const { return static_cast<int>(voices.size()); }
    int InUse() const;
    Voice& At(int index) { return voices[static_cast<std::size_t>(index)]; }

    // A free voice, or nothing.
    std::optional<int> FindFree() const;
    // The busy voice whose one-shot started first, or nothing when no one-shot plays.
    std::optional<int> OldestOneShot() const;

    // Marks the voice busy with this sound; it becomes the youngest.
    void Claim(int index, const std::shared_ptr<AudioSourceState>& owner, const AudioSound& sound,
               bool loop, const VoiceParams& params);
    void Release(int index);

private:
    std::vector<Voice> voices;
    std::uint64_t nextStartOrder = 1;
};

}  // namespace engine::detail
