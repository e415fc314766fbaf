#include "game/content/synth_reverb.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "game/content/synth_filter.h"

namespace game::synth {

namespace {

// Freeverb's tunings (at 44.1 kHz), and its spread between the ears.
// The room forgets in well under a second; this much of the loop's end fills it.
constexpr std::size_t kWarmUpFrames = 3 * kSampleRate;
constexpr std::array<int, 6> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::array<int, 3> kAllPassLengths = {556, 441, 341};
constexpr int kSpread = 23;

class Comb {
public:
    Comb(int length, float feedback, float damping)
        : buffer(static_cast<std::size_t>(length)), feedback(feedback), damping(damping) {}

    float Process(float x) {
        const float y = buffer[index];
        store = y * (1.0f - damping) + store * damping;
        buffer[index] = x + store * feedback;
        index = index + 1 == buffer.size() ? 0 : index + 1;
        return y;
    }

private:
    std::vector<float> buffer;
    float feedback;
    float damping;
    float store = 0.0f;
    std::size_t index = 0;
};

class AllPass {
public:
    explicit AllPass(int length) : buffer(static_cast<std::size_t>(length)) {}

    float Process(float x) {
        const float delayed = buffer[index];
        buffer[index] = x + delayed * 0.5f;
        index = index + 1 == buffer.size() ? 0 : index + 1;
        return delayed - x;
    }

private:
    std::vector<float> buffer;
    std::size_t index = 0;
};

// The room runs at half the sample rate: its tail is dark anyway, and it halves the cost.
Signal OneEar(const Signal& send, float roomSize, float damping, int spread) {
    std::vector<Comb> combs;
    for (const int length : kCombLengths) {
        combs.emplace_back((length + spread) / 2, roomSize, damping);
    }
    std::vector<AllPass> allPasses;
    for (const int length : kAllPassLengths) {
        allPasses.emplace_back((length + spread) / 2);
    }
    const auto process = [&](float x) {
        float y = 0.0f;
        for (Comb& comb : combs) {
            y += comb.Process(x);
        }
        for (AllPass& allPass : allPasses) {
            y = allPass.Process(y);
        }
        return y;
    };
    const std::size_t halfFrames = send.size() / 2;
    const auto input = [&send](std::size_t half) {
        return 0.5f * (send[2 * half] + send[2 * half + 1]);
    };
    // The loop's end fills the room first, so that its tail rings on into the start.
    for (std::size_t h = halfFrames - std::min(kWarmUpFrames / 2, halfFrames); h < halfFrames;
         ++h) {
        process(input(h));
    }
    Signal half(halfFrames);
    for (std::size_t h = 0; h < halfFrames; ++h) {
        half[h] = process(input(h));
    }
    // Back to the full rate, halfway samples interpolated (round the loop at the end), then
    // low-passed: interpolation leaves mirror images of the room's tones above 11 kHz.
    Signal out(send.size(), 0.0f);
    for (std::size_t h = 0; h < halfFrames; ++h) {
        const float next = half[h + 1 < halfFrames ? h + 1 : 0];
        out[2 * h] = half[h];
        out[2 * h + 1] = 0.5f * (half[h] + next);
    }
    Biquad first(Biquad::Kind::LowPass, 7000.0f, 0.707f, kSampleRate);
    Biquad second(Biquad::Kind::LowPass, 7000.0f, 0.707f, kSampleRate);
    for (const float sample : std::span(out).last(std::min(kWarmUpFrames, out.size()))) {
        second.Process(first.Process(sample));  // round the loop, like the room
    }
    for (float& sample : out) {
        sample = second.Process(first.Process(sample));
    }
    return out;
}

}  // namespace

StereoSignal LoopReverb(const Signal& send, float roomSize, float damping) {
    return StereoSignal{OneEar(send, roomSize, damping, 0),
                        OneEar(send, roomSize, damping, kSpread)};
}

}  // namespace game::synth
