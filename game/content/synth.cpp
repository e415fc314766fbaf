/*
 * Mixes tones, filtered noise and struck partials into one mono buffer. Seconds become frames, the
 * buffer is grown where it is too short, and new samples are added to what is there, so layers may
 * overlap freely. Each note steps its own envelope once a sample. A strike is broken up into
 * tones; a tone runs on a cheap recurrence when its pitch is fixed and its wave is made of sines,
 * and on a running phase otherwise. Levels belong after the last layer, since adding more changes
 * the peak.
 */
#include "game/content/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/content/synth_filter.h"

namespace game::synth {

namespace {

constexpr float kRate = static_cast<float>(kSampleRate);

// Negative times count as zero, so the unsigned result cannot wrap. Rounds to the nearest frame:
// 0.002 s is 88.2 frames and gives 88.
std::size_t ToFrames(float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0f) * kRate));
}

// Steps an envelope through a note of a known length, one sample at a time.
class EnvelopeRunner {
public:
    // At least one frame of attack and release keeps the divisions in Next away from zero. fall is
    // the factor per sample that brings the level to 1/e after decay seconds; 1 holds it.
    EnvelopeRunner(const Envelope& envelope, std::size_t frames)
        : attackFrames(std::max<std::size_t>(ToFrames(envelope.attack), 1)),
          releaseFrames(std::max<std::size_t>(ToFrames(envelope.release), 1)),
          frames(frames),
          fall(envelope.decay > 0.0f ? std::exp(-1.0f / (envelope.decay * kRate)) : 1.0f) {}

    float Next() {
        const std::size_t i = index++;
        float gain = 1.0f;
        if (i < attackFrames) {
            const float x = static_cast<float>(i) / static_cast<float>(attackFrames);
            gain = x * x * (3.0f - 2.0f * x);
        } else {
            level *= fall;
            gain = level;
        }
        // Frames still to play, this one included; the min stops the subtraction wrapping past the
        // end. The release multiplies the gain so far, so it may overlap the attack in a short
        // note.
        const std::size_t left = frames - std::min(i, frames);
        if (left < releaseFrames) {
            const float x = static_cast<float>(left) / static_cast<float>(releaseFrames);
            gain *= x * x * (3.0f - 2.0f * x);
        }
        return gain;
    }

private:
    std::size_t attackFrames;
    std::size_t releaseFrames;
    std::size_t frames;
    float fall;
    float level = 1.0f;
    std::size_t index = 0;
};

float Waveform(Wave wave, double phase) {
    switch (wave) {
        case Wave::Triangle: {
            const double x = phase - static_cast<double>(static_cast<std::int64_t>(phase));
            return static_cast<float>(x < 0.5 ? 4.0 * x - 1.0 : 3.0 - 4.0 * x);
        }
        // The weights add up to 1, which keeps the sum within -1 and 1. AddSteadyTone repeats
        // them, so change both together.
        case Wave::Warm:
            return 0.8f * FastSine(phase) + 0.15f * FastSine(2.0 * phase) +
                   0.05f * FastSine(3.0 * phase);
        case Wave::Sine:
            break;
    }
    return FastSine(phase);
}

// Makes room in out for frames samples from first on, and returns where they start.
float* Reserve(Signal& out, std::size_t first, std::size_t frames) {
    // Resizing may move the samples, so the pointer is taken afterwards and holds only until out
    // grows again. New samples are zero, ready to be added to.
    if (out.size() < first + frames) {
        out.resize(first + frames, 0.0f);
    }
    return out.data() + first;
}

Biquad::Kind KindOf(Filter filter) {
    switch (filter) {
        case Filter::HighPass:
            return Biquad::Kind::HighPass;
        case Filter::BandPass:
            return Biquad::Kind::BandPass;
        case Filter::LowPass:
            break;
    }
    return Biquad::Kind::LowPass;
}

}  // namespace

float Noise::Next() {
    // A state of zero would stay zero through these shifts, which is why the constructor replaces
    // a zero seed.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly: 0 to 16777215 becomes -1 to just under 1.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}

float FastSine(double cycles) {
    // Fold to a quarter wave around zero, then an odd polynomial. Truncation instead of
    // std::floor: floor is a library call on plain x86-64, and this runs for every sample.
    double x = cycles - static_cast<double>(static_cast<std::int64_t>(cycles));
    x = x < 0.0 ? x + 1.0 : x;  // [0, 1)
    const bool negative = x >= 0.5;
    x = negative ? x - 0.5 : x;  // sin(2 pi (x + 0.5)) = -sin(2 pi x)
    // The second half of the arch mirrors the first. For 0.75 cycles, x is 0.25 with negative set,
    // giving -1.
    x = x < 0.25 ? x : 0.5 - x;  // [0, 0.25]
    const double t = 2.0 * 3.14159265358979323846 * x;
    const double t2 = t * t;
    // Taylor terms to t^9 (error below 4e-6 on the quarter wave), as products: a divide
    // would cost more than the rest together.
    constexpr double c3 = -1.0 / 6.0;
    constexpr double c5 = 1.0 / 120.0;
    constexpr double c7 = -1.0 / 5040.0;
    constexpr double c9 = 1.0 / 362880.0;
    const double s = t * (1.0 + t2 * (c3 + t2 * (c5 + t2 * (c7 + t2 * c9))));
    return static_cast<float>(negative ? -s : s);
}

// Next relies on sin(a + step) = 2 cos(step) sin(a) - sin(a - step), so it needs two neighbouring
// samples of the same sine to start from.
SineOscillator::SineOscillator(double frequency, double phase) {
    const double step = 2.0 * 3.14159265358979323846 * frequency / kSampleRate;
    const double start = 2.0 * 3.14159265358979323846 * phase;
    coefficient = 2.0 * std::cos(step);
    current = std::sin(start);
    previous = std::sin(start - step);
}

namespace {

// A tone whose pitch stays put: its partials by recurrence.
void AddSteadyTone(float* samples, std::size_t frames, const Tone& tone) {
    EnvelopeRunner envelope(tone.envelope, frames);
    if (tone.wave == Wave::Sine) {
        SineOscillator sine(tone.frequency);
        for (std::size_t i = 0; i < frames; ++i) {
            samples[i] += tone.gain * envelope.Next() * sine.Next();
        }
        return;
    }
    SineOscillator first(tone.frequency);
    SineOscillator second(2.0 * tone.frequency);
    SineOscillator third(3.0 * tone.frequency);
    for (std::size_t i = 0; i < frames; ++i) {
        const float warm = 0.8f * first.Next() + 0.15f * second.Next() + 0.05f * third.Next();
        samples[i] += tone.gain * envelope.Next() * warm;
    }
}

}  // namespace

void AddTone(Signal& out, const Tone& tone) {
    const std::size_t frames = ToFrames(tone.length);
    float* samples = Reserve(out, ToFrames(tone.start), frames);
    // Only Sine and Warm can go this way: AddSteadyTone treats whatever is not Sine as Warm.
    if (tone.endFrequency <= 0.0f && tone.wave != Wave::Triangle) {
        AddSteadyTone(samples, frames, tone);
        return;
    }
    EnvelopeRunner envelope(tone.envelope, frames);
    // The frames-th root of the whole ratio, applied once a sample: 100 to 200 Hz over 4410 frames
    // multiplies by 2^(1/4410) each time. The starting frequency must not be zero.
    const double glide = tone.endFrequency > 0.0f
                             ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency,
                                        1.0 / static_cast<double>(std::max<std::size_t>(frames, 1)))
                             : 1.0;
    double frequency = tone.frequency;
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] += tone.gain * envelope.Next() * Waveform(tone.wave, phase);
        // Summing the phase, rather than multiplying frequency by time, keeps the wave continuous
        // while the pitch moves.
        phase += frequency / kRate;
        frequency *= glide;
    }
}

void AddNoise(Signal& out, const NoiseBurst& burst) {
    const std::size_t frames = ToFrames(burst.length);
    float* samples = Reserve(out, ToFrames(burst.start), frames);
    EnvelopeRunner envelope(burst.envelope, frames);
    Noise noise(burst.seed);
    // A second stage steepens the upper skirt: a lone biquad leaves a hiss far above a
    // low or band pass that makes a soft sound harsh. High passes are left as they are.
    const bool steep = burst.filter != Filter::HighPass;
    // For a band pass the second stage sits above the band, at 1800 Hz for a 1000 Hz centre, so
    // that it spares the band itself.
    const float steepRatio = burst.filter == Filter::BandPass ? 1.8f : 1.0f;
    Biquad filter(KindOf(burst.filter), burst.cutoff, burst.q, kSampleRate);
    Biquad tail(Biquad::Kind::LowPass, burst.cutoff * steepRatio, 0.707f, kSampleRate);
    const double sweep = burst.endCutoff > 0.0f
                             ? std::pow(static_cast<double>(burst.endCutoff) / burst.cutoff,
                                        1.0 / static_cast<double>(std::max<std::size_t>(frames, 1)))
                             : 1.0;
    double cutoff = burst.cutoff;
    for (std::size_t i = 0; i < frames; ++i) {
        // Retuning every 32 samples, about 0.7 ms, spares the work of doing it for each one.
        // cutoff still advances every sample, so the sweep keeps its time.
        if (sweep != 1.0 && i % 32 == 0) {
            filter.SetCutoff(static_cast<float>(cutoff));
            tail.SetCutoff(static_cast<float>(cutoff) * steepRatio);
        }
        float x = filter.Process(noise.Next());
        x = steep ? tail.Process(x) : x;
        // The envelope comes after the filters, so it silences their ringing too.
        samples[i] += burst.gain * envelope.Next() * x;
        cutoff *= sweep;
    }
}

void AddStrike(Signal& out, const Strike& strike, std::span<const Mode> modes) {
    for (const Mode& mode : modes) {
        Tone partial;
        partial.start = strike.start;
        partial.length = strike.length;
        // Wave and endFrequency keep their defaults, so each partial is a steady sine with the
        // decay of its own mode.
        partial.frequency = strike.frequency * mode.ratio;
        partial.gain = strike.gain * mode.gain;
        partial.envelope = Envelope{.attack = strike.attack, .decay = mode.decay, .release = 0.02f};
        AddTone(out, partial);
    }
}

float Peak(std::span<const float> signal) {
    float peak = 0.0f;
    for (const float sample : signal) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void Normalize(Signal& signal, float peak) {
    const float current = Peak(signal);
    // Silence, or an empty signal, has no peak to divide by.
    if (current <= 0.0f) {
        return;
    }
    const float scale = peak / current;
    for (float& sample : signal) {
        sample *= scale;
    }
}

std::size_t QuietestNear(std::span<const float> signal, std::size_t around, std::size_t window) {
    if (signal.empty()) {
        return 0;
    }
    const std::size_t first = around > window ? around - window : 0;
    const std::size_t last = std::min(around + window, signal.size() - 1);
    // Starting from the clamped centre means it wins ties, and is the answer when the window lies
    // wholly past the end.
    std::size_t best = std::min(around, signal.size() - 1);
    for (std::size_t i = first; i <= last; ++i) {
        if (std::abs(signal[i]) < std::abs(signal[best])) {
            best = i;
        }
    }
    return best;
}

}  // namespace game::synth
