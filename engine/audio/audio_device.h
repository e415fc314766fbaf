// AudioDevice: the game's sound output — its mixer, its listener, the sources it plays
// and a fixed pool of voices. Three outputs behind one interface: the system's sound
// device (OpenAL Soft), a loopback that mixes into memory for tests, and a null output
// for headless runs or when no device exists. With the null output everything but the
// sound itself goes on: sources report play state and their time advances.
#pragma once

#include <memory>
#include <span>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"

namespace engine {

enum class AudioOutput { Device, Loopback, Null };

struct AudioDeviceSettings {
    int maxVoices = 32;              // sounds heard at once [1..256]
    int loopbackSampleRate = 48000;  // [Hz], loopback only
};

class AudioDevice {
public:
    // The system's sound device; without one, the null output and one warning in the log.
    static AudioDevice OpenDefault(const AudioDeviceSettings& settings = {});
    // A loopback device that Render mixes into memory; null output (and a warning) when
    // OpenAL cannot make one.
    static AudioDevice OpenLoopback(const AudioDeviceSettings& settings = {});
    // Silence that keeps time.
    static AudioDevice OpenNull(const AudioDeviceSettings& settings = {});

    AudioDevice(AudioDevice&&) noexcept;
    AudioDevice& operator=(AudioDevice&&) noexcept;
    ~AudioDevice();

    AudioOutput Output() const;
    AudioMixer& Mixer();
    const AudioMixer& Mixer() const;
    AudioListener& Listener();

    // A new source of this device, routed to the master group. It may outlive the device
    // (it then stays silent and its time stands still).
    AudioSource CreateSource();

    // Takes up what the sources asked for since the last call and advances their time
    // [s of real time, >= 0]; once a frame, after the game has moved sources and listener.
    void Update(float unscaledSeconds);

    // Loopback only: mixes the next interleavedStereo.size() / 2 frames of what is heard
    // [stereo float at loopbackSampleRate]. False, and the buffer untouched, otherwise.
    [[nodiscard]] bool Render(std::span<float> interleavedStereo);
    // The loopback's sample rate [Hz]; 0 for the other outputs.
    int SampleRate() const;

    int MaxVoices() const;
    // Voices playing a sound at the last Update.
    int VoicesInUse() const;

private:
    struct Impl;
    explicit AudioDevice(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};

}  // namespace engine
