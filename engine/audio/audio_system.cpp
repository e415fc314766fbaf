#include "engine/audio/audio_system.h"

#include "engine/scene/frame_loop.h"

namespace engine {
namespace {

AudioSystem* current = nullptr;

}  // namespace

AudioSystem::AudioSystem(AudioDevice device) : device(std::move(device)) {
    current = this;
}

AudioSystem::AudioSystem(AudioDevice device, FrameLoop& loop) : AudioSystem(std::move(device)) {
    Attach(loop);
}

AudioSystem::~AudioSystem() {
    if (current == this)
        current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return current;
}

AudioSource AudioSystem::CreateSource() {
    if (current)
        return current->device.CreateSource();
    // Kept for the life of the process, so that sources made without a system keep time.
    static AudioDevice silent = AudioDevice::OpenNull();
    return silent.CreateSource();
}

void AudioSystem::Attach(FrameLoop& loop) {
    work = loop.AddWork(FramePhase::Render,
                        [this](const float realSeconds) { device.Update(realSeconds); });
}

}  // namespace engine
