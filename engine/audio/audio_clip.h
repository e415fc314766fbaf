// AudioClip: a block of PCM samples (mono or stereo, float or 16-bit) that sources play.
// Clips are immutable and shared: the sound bank, sources and the device's buffer cache
// all hold the same clip, so they are handed out as shared_ptr<const AudioClip>.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Either a clip or the reason it could not be made; the caller must look at it.
struct [[nodiscard]] AudioClipResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;

    explicit operator bool() const { return clip != nullptr; }
};

class AudioClip {
public:
    enum class SampleFormat { Float32, Pcm16 };

    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    // Interleaved float samples [finite; beyond +-1 clips when heard], channels [1 or 2],
    // rate [8000..192000 Hz].
    static AudioClipResult FromFloat(std::string name, int channels, int sampleRate,
                                     std::vector<float> samples);
    // Interleaved signed 16-bit samples, same limits as FromFloat.
    static AudioClipResult FromPcm16(std::string name, int channels, int sampleRate,
                                     std::vector<std::int16_t> samples);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    SampleFormat Format() const { return format; }
    // Sample frames (one sample per channel each).
    std::int64_t Frames() const { return frames; }
    // Duration [s].
    float Length() const { return static_cast<float>(frames) / static_cast<float>(sampleRate); }
    // One sample as float [-1, 1] whatever the format; frame and channel must be in range.
    float Sample(std::int64_t frame, int channel) const;

    // Exactly one of these is non-empty, by Format().
    std::span<const float> FloatSamples() const { return floatSamples; }
    std::span<const std::int16_t> Pcm16Samples() const { return pcm16Samples; }

    // Unique for the life of the process; backends key their buffers on it.
    std::uint64_t Id() const { return id; }

private:
    AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames);

    std::string name;
    int channels = 1;
    int sampleRate = 0;
    std::int64_t frames = 0;
    SampleFormat format = SampleFormat::Float32;
    std::vector<float> floatSamples;
    std::vector<std::int16_t> pcm16Samples;
    std::uint64_t id = 0;
};

}  // namespace engine
