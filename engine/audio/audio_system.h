// AudioSystem: the game's one sound output, reachable from anywhere as Current(). It owns
// the AudioDevice and, attached to a frame loop, hands what the sources asked for to the
// device once a frame, after everything has moved (the Render phase).
#pragma once

#include "engine/audio/audio_device.h"
#include "engine/scene/event.h"

namespace engine {

class FrameLoop;

class AudioSystem {
public:
    // Takes the device; becomes Current() until it is destroyed.
    explicit AudioSystem(AudioDevice device);
    AudioSystem(AudioDevice device, FrameLoop& loop);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live system, or null when none exists (sources then come from a silent device).
    static AudioSystem* Current();

    AudioDevice& Device() { return device; }
    AudioMixer& Mixer() { return device.Mixer(); }
    // A source of the live device, or a silent one when there is no system.
    static AudioSource CreateSource();

    void Attach(FrameLoop& loop);

private:
    AudioDevice device;
    Subscription work;
};

}  // namespace engine
