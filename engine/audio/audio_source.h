// AudioSource: something that plays clips — its own clip (Play, loops if asked) and any
// number of overlapping one-shots. Volume, position and routing apply to all of them.
// A source is made by an AudioDevice; what it asks for is heard from the device's next
// Update on. It reports play state and time even when nothing can be heard (no device,
// or more sounds than voices).
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

namespace detail {
struct AudioSourceState;
}

class AudioSource {
public:
    // An empty source: silent, never playing; assign one from AudioDevice::CreateSource.
    AudioSource();
    AudioSource(AudioSource&&) noexcept;
    AudioSource& operator=(AudioSource&&) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource();

    // --- what it plays ---
    const std::shared_ptr<const AudioClip>& Clip() const;
    // A different clip stops the one playing (one-shots go on). Null clears it.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const;
    void SetLoop(bool loop);
    // [0..1, clamped]; scales the clip and the one-shots.
    float Volume() const;
    void SetVolume(float volume);

    // --- playback ---
    // Plays the clip from its start, restarting it if it plays or is paused.
    void Play();
    // Plays clip once on top of whatever plays [volumeScale 0..1]; null is ignored.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Holds the clip and the one-shots where they are.
    void Pause();
    // Goes on where Pause held them.
    void Resume();
    // Ends the clip and every one-shot.
    void Stop();
    // Whether the clip or a one-shot is playing (paused ones do not count).
    bool IsPlaying() const;
    // Position in the clip [s]; kept while paused, 0 once stopped or ended.
    float Time() const;

    // --- where it is heard ---
    // 0 = 2D (straight to both ears), 1 = 3D (placed and attenuated) [0..1, clamped].
    // In between the distance attenuation blends in; panning follows the 3D position.
    // A sound keeps the 2D or 3D path it started on; gains follow every change. Stereo
    // clips are attenuated but never panned.
    float SpatialBlend() const;
    void SetSpatialBlend(float blend);
    // World position [m], used when SpatialBlend > 0.
    const glm::vec3& Position() const;
    void SetPosition(const glm::vec3& position);
    // Full volume up to MinDistance, falling linearly to silence at MaxDistance [m, >= 0].
    float MinDistance() const;
    void SetMinDistance(float distance);
    float MaxDistance() const;
    void SetMaxDistance(float distance);
    // The mixer group it feeds [default: the master group].
    AudioMixerGroupId Output() const;
    void SetOutput(AudioMixerGroupId group);

private:
    friend class AudioDevice;
    explicit AudioSource(std::shared_ptr<detail::AudioSourceState> state);

    std::shared_ptr<detail::AudioSourceState> state;
};

}  // namespace engine
