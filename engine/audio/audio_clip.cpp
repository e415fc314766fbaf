/*
 * Turns raw sample vectors into immutable clips, or into an error text saying why not. Both
 * factories run the shared layout checks first, then construct the clip, set its format and move
 * the samples into the matching vector before handing it out as const. Sample reads whichever
 * vector the format names.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Atomic, so clips made on different threads still get different ids. Counting starts at 1, apart
// from the field's initial 0.
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

// The checks both formats share; empty when the layout is acceptable.
std::string LayoutError(const std::string& name, int channels, int sampleRate,
                        std::size_t sampleCount) {
    const std::string label = "Audio clip \"" + name + "\": ";
    if (channels != 1 && channels != 2) {
        return label + std::to_string(channels) + " channels (only mono and stereo play)";
    }
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate) {
        return label + "sample rate " + std::to_string(sampleRate) + " Hz is out of range";
    }
    if (sampleCount == 0) {
        return label + "no samples";
    }
    // The channel check above has to come first, as it rules out a division by zero here. Seven
    // samples in stereo leave 7 % 2 = 1 and are refused.
    if (sampleCount % static_cast<std::size_t>(channels) != 0) {
        return label + "sample count is not a whole number of frames";
    }
    return {};
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::int64_t frames)
    : name(std::move(name)),
      channels(channels),
      sampleRate(sampleRate),
      frames(frames),
      id(NextClipId()) {}

AudioClipResult AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                     std::vector<float> samples) {
    std::string error = LayoutError(name, channels, sampleRate, samples.size());
    if (error.empty()) {
        for (const float sample : samples) {
            if (!std::isfinite(sample)) {
                error = "Audio clip \"" + name + "\": a sample is not a finite number";
                break;
            }
        }
    }
    if (!error.empty()) {
        return {nullptr, std::move(error)};
    }
    const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
    // The constructor is private, so std::make_shared could not call it. The name is moved away
    // here, after the last error text that needs it.
    auto clip =
        std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, sampleRate, frames));
    clip->format = SampleFormat::Float32;
    clip->floatSamples = std::move(samples);
    return {std::move(clip), {}};
}

AudioClipResult AudioClip::FromPcm16(std::string name, int channels, int sampleRate,
                                     std::vector<std::int16_t> samples) {
    std::string error = LayoutError(name, channels, sampleRate, samples.size());
    if (!error.empty()) {
        return {nullptr, std::move(error)};
    }
    const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
    auto clip =
        std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, sampleRate, frames));
    clip->format = SampleFormat::Pcm16;
    clip->pcm16Samples = std::move(samples);
    return {std::move(clip), {}};
}

float AudioClip::Sample(std::int64_t frame, int channel) const {
    // Samples are interleaved: in stereo, frame 3 of channel 1 is at 3 * 2 + 1 = 7.
    const auto index = static_cast<std::size_t>(frame * channels + channel);
    if (format == SampleFormat::Float32) {
        return floatSamples[index];
    }
    // Maps -32768 to exactly -1, while 32767 stays just below 1.
    return static_cast<float>(pcm16Samples[index]) / 32768.0f;
}

}  // namespace engine
