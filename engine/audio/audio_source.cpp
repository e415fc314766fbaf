/*
 * Turns the calls made on a source into entries of the state it shares with the device. Play
 * replaces the one main sound, PlayOneShot appends to a list, and the setters store values that
 * apply to both. Nothing here makes a sound audible or advances its time; the device does that
 * from the same state. On a source without state, setters and playback calls do nothing and
 * getters return fixed fallbacks.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_source_state.h"

namespace engine {

namespace detail {

// Counts from 1, so the default id 0 of an AudioSound matches no id given out here.
std::uint64_t NextSoundId() {
    static std::uint64_t next = 1;  // main thread only, like every audio call
    return next++;
}

AudioSound* AudioSourceState::FindSound(std::uint64_t id) {
    if (main && main->id == id) {
        return &*main;
    }
    for (AudioSound& sound : oneShots) {
        if (sound.id == id) {
            return &sound;
        }
    }
    return nullptr;
}

void AudioSourceState::RemoveSound(std::uint64_t id) {
    if (main && main->id == id) {
        main.reset();
        return;
    }
    // Erasing moves the later one-shots down, so pointers from FindSound must not be used after
    // this.
    std::erase_if(oneShots, [id](const AudioSound& sound) { return sound.id == id; });
}

}  // namespace detail

namespace {

// One-shots asked for faster than voices free up; the oldest give way, as they would
// for a voice.
constexpr std::size_t kMaxOneShotsPerSource = 64;

float Clamp01(float value) {
    // NaN needs its own test, because std::clamp would hand it back unchanged.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// Infinity becomes 0 like NaN, not a very large distance.
float NonNegative(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}

}  // namespace

AudioSource::AudioSource() = default;
AudioSource::AudioSource(std::shared_ptr<detail::AudioSourceState> state)
    : state(std::move(state)) {}
AudioSource::AudioSource(AudioSource&&) noexcept = default;
AudioSource& AudioSource::operator=(AudioSource&&) noexcept = default;
AudioSource::~AudioSource() = default;

const std::shared_ptr<const AudioClip>& AudioSource::Clip() const {
    // The getter returns a reference, so an empty source needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<const AudioClip> none;
    return state ? state->clip : none;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves its sound playing.
    if (!state || clip == state->clip) {
        return;
    }
    state->clip = std::move(clip);
    // The main sound holds its own pointer to the old clip and would otherwise play on with it.
    state->main.reset();
}

bool AudioSource::Loop() const {
    return state && state->loop;
}

void AudioSource::SetLoop(bool loop) {
    if (state) {
        state->loop = loop;
    }
}

float AudioSource::Volume() const {
    return state ? state->volume : 0.0f;
}

void AudioSource::SetVolume(float volume) {
    if (state) {
        state->volume = Clamp01(volume);
    }
}

void AudioSource::Play() {
    if (!state || !state->clip) {
        return;
    }
    // A restart is a new sound with a new id, not a rewind: a voice still playing the old id can
    // tell that its sound is gone. The defaults put it at time 0, neither paused nor started.
    detail::AudioSound sound;
    sound.id = detail::NextSoundId();
    sound.clip = state->clip;
    state->main = std::move(sound);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!state || !clip) {
        return;
    }
    if (state->oneShots.size() >= kMaxOneShotsPerSource) {
        // New one-shots are appended, so the first is the oldest.
        state->oneShots.erase(state->oneShots.begin());
    }
    detail::AudioSound sound;
    sound.id = detail::NextSoundId();
    sound.clip = std::move(clip);
    sound.volumeScale = Clamp01(volumeScale);
    sound.oneShot = true;
    state->oneShots.push_back(std::move(sound));
}

void AudioSource::Pause() {
    if (!state) {
        return;
    }
    // The flag belongs to each sound, not to the source: a Play or PlayOneShot after Pause starts
    // unpaused while the earlier sounds stay held.
    if (state->main) {
        state->main->paused = true;
    }
    for (detail::AudioSound& sound : state->oneShots) {
        sound.paused = true;
    }
}

void AudioSource::Resume() {
    if (!state) {
        return;
    }
    if (state->main) {
        state->main->paused = false;
    }
    for (detail::AudioSound& sound : state->oneShots) {
        sound.paused = false;
    }
}

void AudioSource::Stop() {
    if (state) {
        state->main.reset();
        state->oneShots.clear();
    }
}

bool AudioSource::IsPlaying() const {
    if (!state) {
        return false;
    }
    if (state->main && !state->main->paused) {
        return true;
    }
    return std::any_of(state->oneShots.begin(), state->oneShots.end(),
                       [](const detail::AudioSound& sound) { return !sound.paused; });
}

float AudioSource::Time() const {
    // Follows the main sound only; a source playing nothing but one-shots reports 0.
    return state && state->main ? static_cast<float>(state->main->time) : 0.0f;
}

float AudioSource::SpatialBlend() const {
    return state ? state->spatialBlend : 0.0f;
}

void AudioSource::SetSpatialBlend(float blend) {
    if (state) {
        state->spatialBlend = Clamp01(blend);
    }
}

const glm::vec3& AudioSource::Position() const {
    static const glm::vec3 origin{0.0f};
    return state ? state->position : origin;
}

void AudioSource::SetPosition(const glm::vec3& position) {
    // One non-finite component rejects the whole vector, and the old position stays.
    if (state && std::isfinite(position.x) && std::isfinite(position.y) &&
        std::isfinite(position.z)) {
        state->position = position;
    }
}

float AudioSource::MinDistance() const {
    return state ? state->minDistance : 0.0f;
}

void AudioSource::SetMinDistance(float distance) {
    if (state) {
        state->minDistance = NonNegative(distance);
    }
}

float AudioSource::MaxDistance() const {
    return state ? state->maxDistance : 0.0f;
}

void AudioSource::SetMaxDistance(float distance) {
    if (state) {
        state->maxDistance = NonNegative(distance);
    }
}

AudioMixerGroupId AudioSource::Output() const {
    return state ? state->output : AudioMixerGroupId{};
}

void AudioSource::SetOutput(AudioMixerGroupId group) {
    if (state) {
        // Stored without a check, as the source does not know the mixer; EffectiveGain treats an
        // unknown group as the root.
        state->output = group;
    }
}

}  // namespace engine
