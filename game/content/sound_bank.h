// SoundBank: every sound of the game, synthesised in code (no sound files), once, and
// handed out as shared clips: the effects by AudioID, and everything by name ("Kaching",
// "Footstep2", "CarEngine", "MenuMusic", "StoreMusic"). The effects are made with the
// bank (about 15 ms); each music track when it is first asked for (about 170 ms), so
// that the menu does not wait for the store's music. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game {

// The game's sound effects, played with AudioManager::PlaySFX.
enum class AudioID {
    Pick = 0,
    Throw = 1,
    Impact = 2,
    Draw = 3,
    Flip = 4,
    Scanner = 5,
    Beep = 6,
    Coin = 7,
    Kaching = 8,
    DoorOpen = 9,
    DoorClose = 10,
    SlidingDoor = 11,
    EntranceOpen = 12,
    EntranceClose = 13,
    Click = 14,
    TrashCan = 15,
    LevelUp = 16,
    Construction = 17,
    Bell = 18,
};

inline constexpr int kAudioIDCount = 19;

// "Pick", "Throw", ... as the enumeration spells them; "" for a value out of range.
std::string_view AudioIDName(AudioID id);

class SoundBank {
public:
    // Synthesises every sound.
    SoundBank();

    // The effect's clip; null for a value out of range.
    std::shared_ptr<const engine::AudioClip> Effect(AudioID id) const;
    // Any sound by its name (an AudioID name, "Footstep0".."Footstep3", "CarEngine",
    // "MenuMusic", "StoreMusic"); null when there is none.
    std::shared_ptr<const engine::AudioClip> Find(std::string_view name) const;

    std::shared_ptr<const engine::AudioClip> Footstep(int variant) const;  // [0..3, wraps]
    std::shared_ptr<const engine::AudioClip> CarEngine() const { return carEngine; }
    std::shared_ptr<const engine::AudioClip> MenuMusic() const;   // made on first use
    std::shared_ptr<const engine::AudioClip> StoreMusic() const;  // made on first use

    // Every clip of the bank, effects first, music last (making the music if need be).
    std::vector<std::shared_ptr<const engine::AudioClip>> All() const;

private:
    std::array<std::shared_ptr<const engine::AudioClip>, kAudioIDCount> effects;
    std::vector<std::shared_ptr<const engine::AudioClip>> footsteps;
    std::shared_ptr<const engine::AudioClip> carEngine;
    mutable std::shared_ptr<const engine::AudioClip> menuMusic;
    mutable std::shared_ptr<const engine::AudioClip> storeMusic;
};

}  // namespace game
