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
#include "game/core/audio_id.h"

namespace game {

// Whether the music is composed to be heard, or stands in as silence of the same length for
// a game without a sound device: nobody hears it there, and composing it is a good part of
// a headless store's start.
enum class MusicMode { Composed, Silent };

class SoundBank {
public:
    // Synthesises every sound (the music as music asks).
    explicit SoundBank(MusicMode music = MusicMode::Composed);

    // The effect's clip; null for a value out of range.
    std::shared_ptr<const engine::AudioClip> Effect(AudioID id) const;
    // Any sound by its name (an AudioID name, "Footstep0".."Footstep3", "CarEngine",
    // "MenuMusic", "StoreMusic"); null when there is none.
    std::shared_ptr<const engine::AudioClip> Find(std::string_view name) const;

    std::shared_ptr<const engine::AudioClip> Footstep(int variant) const;  // [0..3, wraps]
    // Every footstep variant, in order.
    const std::vector<std::shared_ptr<const engine::AudioClip>>& Footsteps() const {
        return footsteps;
    }
    std::shared_ptr<const engine::AudioClip> CarEngine() const { return carEngine; }
    std::shared_ptr<const engine::AudioClip> MenuMusic() const;   // made on first use
    std::shared_ptr<const engine::AudioClip> StoreMusic() const;  // made on first use

    // Every clip of the bank, effects first, music last (making the music if need be).
    std::vector<std::shared_ptr<const engine::AudioClip>> All() const;

private:
    std::array<std::shared_ptr<const engine::AudioClip>, kAudioIDCount> effects;
    std::vector<std::shared_ptr<const engine::AudioClip>> footsteps;
    std::shared_ptr<const engine::AudioClip> carEngine;
    MusicMode musicMode;
    mutable std::shared_ptr<const engine::AudioClip> menuMusic;
    mutable std::shared_ptr<const engine::AudioClip> storeMusic;
};

}  // namespace game
