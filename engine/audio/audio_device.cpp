/*
 * Keeps the sounds that sources play apart from the limited voices that make them heard. Each
 * Update moves the sounds' clocks on, frees voices whose sound is gone, gives voices to waiting
 * sounds and then sends the backend what changed. The order matters: expired sources are dropped
 * before later steps lock them, and freed voices can be reused in the same frame. The Open
 * functions differ in the backend they install, and a failed OpenAL one falls back to the null
 * backend, so the rest of the code has a backend to call.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source_state.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/audio/voice_pool.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

using detail::AudioSound;
using detail::AudioSourceState;
using detail::VoiceParams;

constexpr int kMaxVoiceLimit = 256;

int VoiceCount(const AudioDeviceSettings& settings) {
    // Zero or a negative setting still gives one voice.
    return std::clamp(settings.maxVoices, 1, kMaxVoiceLimit);
}

// 1 up to minDistance, falling linearly to 0 at maxDistance.
float LinearRolloff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) {
        return 1.0f;
    }
    if (distance >= maxDistance) {
        return 0.0f;
    }
    // With distances 2 and 10, a sound at 4 gets (10 - 4) / (10 - 2) = 0.75. The returns above
    // also keep equal distances from dividing by zero.
    return (maxDistance - distance) / (maxDistance - minDistance);
}

// Moves a started, unpaused sound on by dt; false once a sound that does not loop is over.
bool Advance(AudioSound& sound, bool loop, double dt) {
    // A sound that waits or is paused keeps its place and counts as alive, so the caller does not
    // remove it.
    if (!sound.started || sound.paused) {
        return true;
    }
    const double length = sound.clip->Length();
    sound.time += dt;
    if (sound.time < length) {
        return true;
    }
    if (!loop) {
        return false;
    }
    // The remainder keeps the overshoot, so loops do not drift: at length 2, a time of 2.2 becomes
    // 0.2. It also copes with a step longer than several loops. The length is above 0 because a
    // clip has at least one frame.
    sound.time = std::fmod(sound.time, length);
    return true;
}

}  // namespace

// Moving an AudioDevice moves only the pointer to this, so references got from Mixer() and
// Listener() stay valid.
struct AudioDevice::Impl {
    AudioOutput output = AudioOutput::Null;
    std::unique_ptr<detail::AudioBackend> backend;
    int sampleRate = 0;
    AudioMixer mixer;
    AudioListener listener;
    detail::VoicePool voices;
    // Weak, so the device does not keep a source alive; AdvanceSounds drops the expired entries.
    std::vector<std::weak_ptr<AudioSourceState>> sources;

    Impl(AudioOutput output, std::unique_ptr<detail::AudioBackend> backend, int voiceCount)
        : output(output), backend(std::move(backend)), voices(voiceCount) {}

    VoiceParams ParamsFor(const AudioSourceState& source, const AudioSound& sound) const {
        VoiceParams params;
        params.gain = source.volume * sound.volumeScale * mixer.EffectiveGain(source.output);
        if (source.spatialBlend <= 0.0f) {
            return params;
        }
        const float distance = glm::distance(listener.Position(), source.position);
        const float rolloff = LinearRolloff(distance, source.minDistance, source.maxDistance);
        // Blends between no falloff and full falloff: a rolloff of 0.5 at a blend of 0.5 gives 1 +
        // (0.5 - 1) * 0.5 = 0.75. The position, by contrast, applies in full as soon as the blend
        // is above 0.
        params.gain *= 1.0f + (rolloff - 1.0f) * source.spatialBlend;
        params.headRelative = false;
        params.position = source.position;
        return params;
    }

    void AdvanceSounds(double dt) {
        // Must come first: the loops here and in StartNewSounds use the locked pointer without a
        // null check.
        std::erase_if(sources, [](const auto& source) { return source.expired(); });
        for (const auto& weak : sources) {
            const auto source = weak.lock();
            if (source->main && !Advance(*source->main, source->loop, dt)) {
                source->main.reset();
            }
            // One-shots pass false for loop, so they end even on a looping source.
            std::erase_if(source->oneShots,
                          [dt](AudioSound& sound) { return !Advance(sound, false, dt); });
        }
    }

    // Frees the voices whose sound ended, was stopped or replaced, or whose source is gone.
    void ReleaseVoicesOfEndedSounds() {
        for (int i = 0; i < voices.Count(); ++i) {
            detail::Voice& voice = voices.At(i);
            if (!voice.inUse) {
                continue;
            }
            const auto owner = voice.owner.lock();
            // Searching by sound id also catches a source that lives on after its sound has gone.
            if (owner == nullptr || owner->FindSound(voice.soundId) == nullptr) {
                backend->Stop(i);
                voices.Release(i);
            }
        }
    }

    void StartNewSounds() {
        for (const auto& weak : sources) {
            const auto source = weak.lock();
            // Ids are collected first because StartSound may erase one-shots, from this source
            // too, which would break a loop running over them.
            std::vector<std::uint64_t> waiting;
            if (source->main && !source->main->started && !source->main->paused) {
                waiting.push_back(source->main->id);
            }
            for (const AudioSound& sound : source->oneShots) {
                if (!sound.started && !sound.paused) {
                    waiting.push_back(sound.id);
                }
            }
            for (const std::uint64_t id : waiting) {
                StartSound(source, id);
            }
        }
    }

    // Prefers a free voice, then takes over the one OldestOneShot picks. The result is empty when
    // neither is found.
    std::optional<int> TakeVoice() {
        if (const auto free = voices.FindFree()) {
            return free;
        }
        const auto oldest = voices.OldestOneShot();
        if (!oldest) {
            return std::nullopt;
        }
        detail::Voice& victim = voices.At(*oldest);
        if (const auto owner = victim.owner.lock()) {
            // The sound is taken off its source as well, so it ends here instead of running on
            // without a voice.
            owner->RemoveSound(victim.soundId);
        }
        backend->Stop(*oldest);
        voices.Release(*oldest);
        return oldest;
    }

    void StartSound(const std::shared_ptr<AudioSourceState>& source, std::uint64_t id) {
        const std::optional<int> voice = TakeVoice();
        AudioSound* sound = source->FindSound(id);  // after TakeVoice, which may erase
        if (sound == nullptr) {
            return;
        }
        // Set before the voice check, so that a main clip without a voice still has its time
        // advanced and is not picked up again by StartNewSounds.
        sound->started = true;
        if (!voice) {
            // No voice to be had: a one-shot is dropped, the main clip runs on unheard.
            if (sound->oneShot) {
                source->RemoveSound(id);
            }
            return;
        }
        const bool loop = !sound->oneShot && source->loop;
        const VoiceParams params = ParamsFor(*source, *sound);
        const bool wide = source->spatialBlend <= 0.0f;
        voices.Claim(*voice, source, *sound, loop, params);
        backend->Start(*voice, sound->clip, wide, loop, static_cast<float>(sound->time), params);
    }

    void SendVoiceChanges() {
        for (int i = 0; i < voices.Count(); ++i) {
            detail::Voice& voice = voices.At(i);
            if (!voice.inUse) {
                continue;
            }
            // Neither pointer is checked: ReleaseVoicesOfEndedSounds has already run in this
            // Update, and TakeVoice releases the voice of any sound it removes. Calling this on
            // its own would break that.
            const auto owner = voice.owner.lock();
            const AudioSound* sound = owner->FindSound(voice.soundId);
            const VoiceParams params = ParamsFor(*owner, *sound);
            // Compares with what was last sent, so an unchanged voice costs no backend call. Each
            // branch must store the new value, or it would send again every frame.
            if (params != voice.sent) {
                backend->SetParams(i, params);
                voice.sent = params;
            }
            const bool loop = !voice.oneShot && owner->loop;
            if (loop != voice.loop) {
                backend->SetLoop(i, loop);
                voice.loop = loop;
            }
            if (sound->paused != voice.paused) {
                backend->SetPaused(i, sound->paused);
                voice.paused = sound->paused;
            }
        }
    }
};

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
AudioDevice::AudioDevice(AudioDevice&&) noexcept = default;
AudioDevice& AudioDevice::operator=(AudioDevice&&) noexcept = default;
AudioDevice::~AudioDevice() = default;

AudioDevice AudioDevice::OpenDefault(const AudioDeviceSettings& settings) {
    std::string error;
    auto backend = detail::OpenAlBackend::OpenDevice(VoiceCount(settings), error);
    if (!backend) {
        Log::Warning("Audio: " + error + "; the game goes on without sound");
        return OpenNull(settings);
    }
    return AudioDevice(
        std::make_unique<Impl>(AudioOutput::Device, std::move(backend), VoiceCount(settings)));
}

AudioDevice AudioDevice::OpenLoopback(const AudioDeviceSettings& settings) {
    std::string error;
    const int rate = std::clamp(settings.loopbackSampleRate, AudioClip::kMinSampleRate,
                                AudioClip::kMaxSampleRate);
    auto backend = detail::OpenAlBackend::OpenLoopback(VoiceCount(settings), rate, error);
    if (!backend) {
        Log::Warning("Audio: " + error + "; the loopback stays silent");
        return OpenNull(settings);
    }
    auto impl =
        std::make_unique<Impl>(AudioOutput::Loopback, std::move(backend), VoiceCount(settings));
    // Set for the loopback alone; SampleRate() gives 0 for the other outputs, including a loopback
    // that fell back to null.
    impl->sampleRate = rate;
    return AudioDevice(std::move(impl));
}

AudioDevice AudioDevice::OpenNull(const AudioDeviceSettings& settings) {
    return AudioDevice(std::make_unique<Impl>(
        AudioOutput::Null, std::make_unique<detail::NullAudioBackend>(), VoiceCount(settings)));
}

AudioOutput AudioDevice::Output() const {
    return impl->output;
}
AudioMixer& AudioDevice::Mixer() {
    return impl->mixer;
}
const AudioMixer& AudioDevice::Mixer() const {
    return impl->mixer;
}
AudioListener& AudioDevice::Listener() {
    return impl->listener;
}
int AudioDevice::SampleRate() const {
    return impl->sampleRate;
}
int AudioDevice::MaxVoices() const {
    return impl->voices.Count();
}
int AudioDevice::VoicesInUse() const {
    return impl->voices.InUse();
}

AudioSource AudioDevice::CreateSource() {
    auto state = std::make_shared<AudioSourceState>();
    state->output = impl->mixer.Master();
    // The list takes its weak reference before the move below empties state.
    impl->sources.push_back(state);
    return AudioSource(std::move(state));
}

void AudioDevice::Update(float unscaledSeconds) {
    // A negative or non-finite step counts as 0. An infinite one would turn a looping sound's time
    // into NaN in std::fmod.
    const double dt = std::isfinite(unscaledSeconds) ? std::max(unscaledSeconds, 0.0f) : 0.0;
    impl->backend->BeginUpdate();
    impl->AdvanceSounds(dt);
    impl->ReleaseVoicesOfEndedSounds();
    impl->StartNewSounds();
    impl->SendVoiceChanges();
    // Distance gains already use this frame's listener, since ParamsFor reads it directly; this
    // passes it on for the backend's own use.
    impl->backend->SetListener(impl->listener);
    impl->backend->EndUpdate();
}

bool AudioDevice::Render(std::span<float> interleavedStereo) {
    return impl->backend->Render(interleavedStereo);
}

}  // namespace engine
