// NullAudioBackend: the output when there is nothing to hear through (headless runs, no
// sound device). Internal to engine/audio; the device still keeps time and play state.
#pragma once

#include "engine/audio/audio_backend.h"

namespace engine::detail {

class NullAudioBackend final : public AudioBackend {
public:
    void Start(int, const std::shared_ptr<const AudioClip>&, bool, bool, float,
               const VoiceParams&) override {}
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetLoop(int, bool) override {}
    void SetParams(int, const VoiceParams&) override {}
    void SetListener(const AudioListener&) override {}
};

}  // namespace engine::detail
