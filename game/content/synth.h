// The game's sound synthesiser: the few building blocks every effect and music track is
// made of — tones, filtered noise bursts and struck (modal) sounds, each shaped by an
// envelope so that nothing starts or stops with a click. Everything is computed from
// fixed seeds, so the same sounds come out on every run and every machine.
// Times are seconds, frequencies hertz, signals mono float at kSampleRate.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace game::synth {

inline constexpr int kSampleRate = 44100;

using Signal = std::vector<float>;

// A repeatable white-noise source [-1, 1).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next();

private:
    std::uint32_t state;
};

// sin(2 pi cycles), to about 1e-5; cheaper than std::sin and the same everywhere.
float FastSine(double cycles);

// A steady sine by recurrence: a multiply and a subtract a sample, for partials whose
// frequency does not move. Starts at sin(2 pi phase) [phase in cycles].
class SineOscillator {
public:
    SineOscillator(double frequency, double phase = 0.0);
    float Next() {
        const double value = current;
        const double next = coefficient * current - previous;
        previous = current;
        current = next;
        return static_cast<float>(value);
    }

private:
    double coefficient;
    double previous;
    double current;
};

// The loudness of a note over its length: a smooth rise, an optional exponential fall,
// and a fall to silence at the very end.
struct Envelope {
    float attack = 0.002f;   // rise from silence [s, > 0]
    float decay = 0.0f;      // time constant of the fall after the rise [s]; 0: none
    float release = 0.005f;  // fall to silence before the end [s]
};

enum class Wave {
    Sine,
    Triangle,
    Warm,  // sine with a little second and third harmonic
};

struct Tone {
    float start = 0.0f;
    float length = 0.1f;
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // glides exponentially to it when > 0
    float gain = 1.0f;
    Envelope envelope;
    Wave wave = Wave::Sine;
};

enum class Filter { LowPass, HighPass, BandPass };

struct NoiseBurst {
    float start = 0.0f;
    float length = 0.1f;
    float gain = 1.0f;
    Envelope envelope;
    Filter filter = Filter::LowPass;
    float cutoff = 1000.0f;
    float endCutoff = 0.0f;  // sweeps exponentially to it when > 0
    float q = 0.707f;
    std::uint32_t seed = 1;
};

// One resonance of a struck object: its frequency as a ratio of the fundamental.
struct Mode {
    float ratio = 1.0f;
    float gain = 1.0f;
    float decay = 0.1f;  // [s]
};

struct Strike {
    float start = 0.0f;
    float length = 0.5f;
    float frequency = 1000.0f;
    float gain = 1.0f;
    float attack = 0.001f;
};

// These add into out, which grows to hold the sound.
void AddTone(Signal& out, const Tone& tone);
void AddNoise(Signal& out, const NoiseBurst& burst);
void AddStrike(Signal& out, const Strike& strike, std::span<const Mode> modes);

// Largest absolute sample.
float Peak(std::span<const float> signal);
// Scales so that the peak is exactly peak (a silent signal stays silent).
void Normalize(Signal& signal, float peak);
// Index of a sample with the nearest approach to zero [within window of around].
std::size_t QuietestNear(std::span<const float> signal, std::size_t around, std::size_t window);

}  // namespace game::synth
