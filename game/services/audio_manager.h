// AudioManager: the music (one looped track at a time, with fades between tracks and on
// stop) and the sound effects (by AudioID, overlapping freely). Made in the first scene,
// it lives across scene loads; a later duplicate removes itself, so the music carries on
// from the menu into the store. Volumes belong to the mixer groups the sources feed.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/tween/tween.h"
#include "game/content/sound_bank.h"
#include "game/core/sound_player.h"

namespace game {

struct AudioData {
    AudioID id = AudioID::Pick;
    std::shared_ptr<const engine::AudioClip> clip;
};

class AudioManager : public engine::Component, public ISoundPlayer {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static AudioManager* Instance() { return instance; }

    // --- set by the scene before the manager is created ---
    engine::AudioSource BGMPlayer;
    engine::AudioSource SFXPlayer;
    float fadeDuration = 0.75f;  // every music fade [s]
    std::vector<AudioData> SFXList;

    void OnCreate() override;
    void OnDestroy() override;

    // Switches the music to clip; the track already current (or null) changes nothing, except
    // that a stop of it still fading out is called off and the track fades back in.
    void PlayBGM(Clip clip, bool loop, bool fade);
    // Fades the music out, then stops it; until then the track still counts as current.
    void StopBGM();
    // Plays an effect by id over the music; an id with no clip plays nothing.
    void PlaySFX(AudioID audioID) override;
    // With pauseBGM the music waits for the effect to end.
    void PlaySFX(AudioID audioID, bool pauseBGM);
    // Plays a clip once over whatever plays; with pauseBGM the music waits for it to end.
    void PlaySFX(Clip clip, bool pauseBGM = false);

    engine::Routine PlayBGMAsync(Clip clip, bool loop, bool fade);
    engine::Routine StopBGMAsync();
    engine::Routine UnPauseBGM(float delay);

    const Clip& CurrentBGM() const { return currentBGM; }
    // How often an effect was started by id since the manager was made (what a player heard).
    int TimesPlayed(AudioID audioID) const;
    float OriginalBGMVolume() const { return originalBGMVolume; }

private:
    // Fades the music volume to target over fadeDuration; the routine waits for the end.
    engine::Routine FadeBGM(float target);
    engine::Tween StartFade(float target);

    static inline AudioManager* instance = nullptr;
    std::map<AudioID, AudioData> SFXLookup;
    std::array<int, kAudioIDCount> timesPlayed{};
    Clip currentBGM;
    float originalBGMVolume = 1.0f;
    engine::RoutineHandle stopping;  // the fade-out of StopBGM while it runs
    engine::Tween fading;            // the one music fade under way
};

// The scene's audio manager: music on the "BGM" group, effects on "SFX", every effect of
// the bank listed. Sources come from the live AudioSystem (silent ones without it).
engine::Template AudioManagerTemplate(const SoundBank& bank);

}  // namespace game
