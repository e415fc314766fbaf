// OpenAlBackend: voices on OpenAL Soft — the system's sound device, or a loopback device
// that mixes into memory so that tests can hear what a player would. Internal to
// engine/audio; the OpenAL headers stay in the .cpp.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine::detail {

class OpenAlBackend final : public AudioBackend {
public:
    // The default sound device with voiceCount voices [> 0], or null with error set.
    static std::unique_ptr<OpenAlBackend> OpenDevice(int voiceCount, std::string& error);
    // A loopback device mixing stereo float at sampleRate [Hz], or null with error set.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int voiceCount, int sampleRate,
                                                       std::string& error);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    void BeginUpdate() override;
    void EndUpdate() override;
    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, bool wide, bool loop,
               float offsetSeconds, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetLoop(int voice, bool loop) override;
    void SetParams(int voice, const VoiceParams& params) override;
    void SetListener(const AudioListener& listener) override;
    bool Render(std::span<float> interleavedStereo) override;

private:
    struct Impl;
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};

}  // namespace engine::detail
