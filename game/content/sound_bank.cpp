/*
 * Turns the synthesiser's float signals into clips and keeps them for sharing. The constructor
 * makes the effects, footsteps and car engine; MenuMusic and StoreMusic fill their mutable members
 * on the first call and return the same clip afterwards. Find and All go through those two
 * getters, so they too may trigger the composing. Nothing here locks, so the const getters must
 * not run on several threads at once.
 */
#include "game/content/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/content/synth_effects.h"
#include "game/content/synth_music.h"

namespace game {

namespace {

using Maker = synth::Signal (*)();

// A recipe's place in the table is its AudioID, since Effect uses the id as an index, and its name
// is what Find compares. A table with too few rows still compiles, leaving a null make that the
// constructor would call.
struct EffectRecipe {
    std::string_view name;
    Maker make;
};

// In AudioID order.
constexpr std::array<EffectRecipe, kAudioIDCount> kEffects = {{
    {"Pick", synth::PickSound},
    {"Throw", synth::ThrowSound},
    {"Impact", synth::ImpactSound},
    {"Draw", synth::DrawSound},
    {"Flip", synth::FlipSound},
    {"Scanner", synth::ScannerSound},
    {"Beep", synth::BeepSound},
    {"Coin", synth::CoinSound},
    {"Kaching", synth::KachingSound},
    {"DoorOpen", synth::DoorOpenSound},
    {"DoorClose", synth::DoorCloseSound},
    {"SlidingDoor", synth::SlidingDoorSound},
    {"EntranceOpen", synth::EntranceOpenSound},
    {"EntranceClose", synth::EntranceCloseSound},
    {"Click", synth::ClickSound},
    {"TrashCan", synth::TrashCanSound},
    {"LevelUp", synth::LevelUpSound},
    {"Construction", synth::ConstructionSound},
    {"Bell", synth::BellSound},
}};

// The synthesiser's output is always a valid clip; an empty one would mean a broken
// recipe, and a missing sound is better than a crash.
std::shared_ptr<const engine::AudioClip> Mono(std::string name, synth::Signal samples) {
    return engine::AudioClip::FromFloat(std::move(name), 1, synth::kSampleRate, std::move(samples))
        .clip;
}

// Music is kept as 16-bit: half the memory, and nothing a listener could hear.
std::shared_ptr<const engine::AudioClip> Stereo(std::string name,
                                                const synth::StereoSignal& music) {
    // The channels are interleaved, left at even and right at odd places. The length comes from
    // the left channel, so the right one must be at least as long.
    std::vector<std::int16_t> samples(music.left.size() * 2);
    for (std::size_t i = 0; i < music.left.size(); ++i) {
        // Clamping first keeps the scaled value within 16 bits: 1.5 becomes 32767, -1 becomes
        // -32767 and 0.5 becomes 16384.
        samples[2 * i] = static_cast<std::int16_t>(
            std::lround(std::clamp(music.left[i], -1.0f, 1.0f) * 32767.0f));
        samples[2 * i + 1] = static_cast<std::int16_t>(
            std::lround(std::clamp(music.right[i], -1.0f, 1.0f) * 32767.0f));
    }
    return engine::AudioClip::FromPcm16(std::move(name), 2, synth::kSampleRate, std::move(samples))
        .clip;
}

// A stereo loop of silence as long as the composed one.
std::shared_ptr<const engine::AudioClip> Silence(std::string name, const std::size_t frames) {
    // Two samples per frame, one for each channel.
    return engine::AudioClip::FromPcm16(std::move(name), 2, synth::kSampleRate,
                                        std::vector<std::int16_t>(2 * frames, 0))
        .clip;
}

}  // namespace

SoundBank::SoundBank(const MusicMode music) : musicMode(music) {
    for (std::size_t i = 0; i < kEffects.size(); ++i) {
        effects[i] = Mono(std::string(kEffects[i].name), kEffects[i].make());
    }
    // The number in the name is the variant's index in footsteps, so Find and Footstep agree on
    // it.
    for (int v = 0; v < synth::kFootstepVariants; ++v) {
        footsteps.push_back(Mono("Footstep" + std::to_string(v), synth::FootstepSound(v)));
    }
    carEngine = Mono("CarEngine", synth::CarEngineLoop());
}

std::shared_ptr<const engine::AudioClip> SoundBank::MenuMusic() const {
    if (!menuMusic) {
        // The silent branch asks only for the number of frames, so nothing is composed.
        menuMusic = musicMode == MusicMode::Silent ? Silence("MenuMusic", synth::MenuMusicFrames())
                                                   : Stereo("MenuMusic", synth::MenuMusic());
    }
    return menuMusic;
}

std::shared_ptr<const engine::AudioClip> SoundBank::StoreMusic() const {
    if (!storeMusic) {
        storeMusic = musicMode == MusicMode::Silent
                         ? Silence("StoreMusic", synth::StoreMusicFrames())
                         : Stereo("StoreMusic", synth::StoreMusic());
    }
    return storeMusic;
}

std::vector<std::shared_ptr<const engine::AudioClip>> SoundBank::All() const {
    std::vector<std::shared_ptr<const engine::AudioClip>> all(effects.begin(), effects.end());
    all.insert(all.end(), footsteps.begin(), footsteps.end());
    all.insert(all.end(), {carEngine, MenuMusic(), StoreMusic()});
    return all;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Effect(AudioID id) const {
    const auto index = static_cast<std::size_t>(id);
    // One comparison is enough: a negative id turns into a huge index in the cast and fails it as
    // well.
    return index < effects.size() ? effects[index] : nullptr;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Find(std::string_view name) const {
    // The music is matched by name before anything else, so that looking up another sound does not
    // compose a track just to compare its name.
    if (name == "MenuMusic") {
        return MenuMusic();
    }
    if (name == "StoreMusic") {
        return StoreMusic();
    }
    for (const auto& clip : effects) {
        if (clip && clip->Name() == name) {
            return clip;
        }
    }
    for (const auto& clip : footsteps) {
        if (clip->Name() == name) {
            return clip;
        }
    }
    return carEngine && carEngine->Name() == name ? carEngine : nullptr;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Footstep(int variant) const {
    const int count = static_cast<int>(footsteps.size());
    // The remainder of a negative number is negative, hence the second step: with 4 variants, -1
    // gives -1, then 3; 5 gives 1. The list must not be empty, which the constructor sees to.
    return footsteps[static_cast<std::size_t>(((variant % count) + count) % count)];
}

}  // namespace game
