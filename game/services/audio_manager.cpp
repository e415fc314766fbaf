/*
 * Plays music through one source and effects through another, and moves the music's volume with
 * tweens. A change of track runs as a routine that can fade out, swap the clip and fade in; each
 * fade goes through StartFade, which keeps a single one alive. currentBGM is set when a track is
 * requested, before it is heard, and cleared when a stop has finished, which is how PlayBGM
 * recognises a repeated request. Effects asked for by id use a lookup built in OnCreate, so
 * SFXList must be filled before that.
 */
#include "game/services/audio_manager.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"
#include "engine/tween/value_tweens.h"

namespace game {

void AudioManager::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetScene().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    GetScene().KeepAcrossLoads(GetSceneObject());
    // Read before any fade has touched the source, because this is the level that later fade-ins
    // return to.
    originalBGMVolume = BGMPlayer.Volume();
    for (const AudioData& data : SFXList) {
        // emplace keeps the first entry for an id; a second one is logged and ignored.
        if (!SFXLookup.emplace(data.id, data).second) {
            engine::Log::Error("AudioManager: the effect " + std::string(AudioIDName(data.id)) +
                               " is listed twice");
        }
    }
}

void AudioManager::OnDestroy() {
    // A duplicate on its way out must not clear the pointer to the surviving manager.
    if (instance == this)
        instance = nullptr;
}

void AudioManager::PlayBGM(Clip clip, const bool loop, const bool fade) {
    if (!clip)
        return;
    const bool wasStopping = stopping.IsRunning();
    if (wasStopping) {
        // Left running, the stop would go on to halt the source and clear currentBGM underneath
        // the newly requested track.
        StopRoutine(stopping);
        stopping.Reset();
    }
    if (clip == currentBGM) {
        // The source has not been stopped yet, so raising the volume again is enough and the track
        // carries on from where it is.
        if (wasStopping)
            StartFade(originalBGMVolume);
        return;
    }
    // Copied first, because the next line moves clip away.
    currentBGM = clip;
    StartRoutine(PlayBGMAsync(std::move(clip), loop, fade));
}

void AudioManager::StopBGM() {
    // The handle is kept so that PlayBGM can call the stop off while it is still fading.
    stopping = StartRoutine(StopBGMAsync());
}

void AudioManager::PlaySFX(const AudioID audioID) {
    PlaySFX(audioID, false);
}

void AudioManager::PlaySFX(const AudioID audioID, const bool pauseBGM) {
    const auto found = SFXLookup.find(audioID);
    if (found == SFXLookup.end() || !found->second.clip)
        return;
    // Counted only after the checks above, so an unknown id or a missing clip does not raise the
    // number.
    const auto index = static_cast<std::size_t>(audioID);
    if (index < timesPlayed.size())
        ++timesPlayed[index];
    PlaySFX(found->second.clip, pauseBGM);
}

int AudioManager::TimesPlayed(const AudioID audioID) const {
    const auto index = static_cast<std::size_t>(audioID);
    return index < timesPlayed.size() ? timesPlayed[index] : 0;
}

void AudioManager::PlaySFX(Clip clip, const bool pauseBGM) {
    if (!clip)
        return;
    if (pauseBGM) {
        BGMPlayer.Pause();
        // The clip's length is needed here, so clip may be moved into the effects source only
        // afterwards.
        StartRoutine(UnPauseBGM(clip->Length()));
    }
    SFXPlayer.PlayOneShot(std::move(clip));
}

engine::Routine AudioManager::PlayBGMAsync(Clip clip, const bool loop, const bool fade) {
    if (fade)
        co_await FadeBGM(0.0f);
    BGMPlayer.SetClip(std::move(clip));
    BGMPlayer.SetLoop(loop);
    BGMPlayer.Play();
    if (fade)
        co_await FadeBGM(originalBGMVolume);
}

engine::Routine AudioManager::StopBGMAsync() {
    co_await FadeBGM(0.0f);
    BGMPlayer.Stop();
    BGMPlayer.SetClip(nullptr);
    currentBGM = nullptr;
}

engine::Routine AudioManager::UnPauseBGM(const float delay) {
    co_await engine::WaitForSeconds(delay);
    // Silenced while still paused, so the music rises from nothing instead of coming back at full
    // level.
    BGMPlayer.SetVolume(0.0f);
    BGMPlayer.Resume();
    StartFade(originalBGMVolume);
}

engine::Routine AudioManager::FadeBGM(const float target) {
    // Shared with the tween's callback, which may run after this routine was stopped.
    const auto done = std::make_shared<bool>(false);
    const engine::Tween fade = StartFade(target);
    engine::Tween(fade).OnComplete([done] { *done = true; });
    // The second condition covers a fade killed by a later StartFade: the wait then ends without
    // relying on the completion callback.
    co_await engine::WaitUntil([done, fade] { return *done || !fade.IsActive(); });
}

engine::Tween AudioManager::StartFade(const float target) {
    // A new fade replaces the one under way rather than pulling against it.
    if (fading.IsActive())
        fading.Kill();
    // Starts from the volume of the moment, and the duration does not depend on the distance: with
    // the default 0.75 s, going from 0.5 to 1 takes as long as going from 0 to 1.
    engine::Tween fade =
        engine::TweenFloat([this] { return BGMPlayer.Volume(); },
                           [this](const float volume) { BGMPlayer.SetVolume(volume); }, target,
                           fadeDuration, engine::TweenTarget::Of(*this));
    fade.SetEase(engine::Ease::Linear);
    fading = fade;
    return fade;
}

engine::Template AudioManagerTemplate(const SoundBank& bank) {
    // The bank is captured by reference, so it must outlive every use of the template.
    return engine::Template("AudioManager", [&bank](engine::SceneObject& root) {
        AudioManager& manager = root.AddComponent<AudioManager>();
        manager.BGMPlayer = engine::AudioSystem::CreateSource();
        manager.SFXPlayer = engine::AudioSystem::CreateSource();
        if (engine::AudioSystem* audio = engine::AudioSystem::Current()) {
            const engine::AudioMixer& mixer = audio->Mixer();
            manager.BGMPlayer.SetOutput(mixer.FindGroup("BGM").value_or(mixer.Master()));
            manager.SFXPlayer.SetOutput(mixer.FindGroup("SFX").value_or(mixer.Master()));
        }
        for (int id = 0; id < kAudioIDCount; ++id) {
            const auto audioID = static_cast<AudioID>(id);
            manager.SFXList.push_back({audioID, bank.Effect(audioID)});
        }
    });
}

}  // namespace game
