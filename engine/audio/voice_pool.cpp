/*
 * Keeps the books for a fixed array of voices. FindFree and OldestOneShot only suggest an index;
 * nothing changes until Claim fills that slot, and Release returns it to its defaults.
 */
#include "engine/audio/voice_pool.h"

#include <algorithm>

namespace engine::detail {

// A count of 0 or less still gives one voice.
VoicePool::VoicePool(int count) : voices(static_cast<std::size_t>(std::max(count, 1))) {}

int VoicePool::InUse() const {
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.inUse; }));
}

std::optional<int> VoicePool::FindFree() const {
    for (std::size_t i = 0; i < voices.size(); ++i) {
        if (!voices[i].inUse) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> VoicePool::OldestOneShot() const {
    std::optional<int> oldest;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const Voice& voice = voices[i];
        // Sounds that aren't one-shots are skipped; among start orders 5, 3 and 8 the voice with 3
        // wins.
        if (voice.inUse && voice.oneShot &&
            (!oldest || voice.startOrder < voices[static_cast<std::size_t>(*oldest)].startOrder)) {
            oldest = static_cast<int>(i);
        }
    }
    return oldest;
}

void VoicePool::Claim(int index, const std::shared_ptr<AudioSourceState>& owner,
                      const AudioSound& sound, bool loop, const VoiceParams& params) {
    Voice& voice = At(index);
    voice.owner = owner;
    voice.soundId = sound.id;
    // The counter survives Release, so a reused slot still gets a larger number than every earlier
    // claim.
    voice.startOrder = nextStartOrder++;
    voice.inUse = true;
    voice.oneShot = sound.oneShot;
    voice.paused = false;
    voice.loop = loop;
    voice.sent = params;
}

void VoicePool::Release(int index) {
    At(index) = Voice{};
}

}  // namespace engine::detail
