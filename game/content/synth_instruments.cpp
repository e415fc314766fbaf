/*
 * Renders single notes and drum hits, a new Signal for each call, with no state kept between
 * calls. The piano and the pad are computed sample by sample here, while the others layer the
 * tones, noise bursts and strikes of synth.h. For the pitched notes, length is the held time in
 * seconds and the signal runs on past it for a release or ring, so a caller has to let
 * neighbouring notes overlap. Where a seed is a parameter, the caller chooses the random
 * variation.
 */
#include "game/content/synth_instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/content/synth_filter.h"

namespace game::synth {

namespace {

constexpr float kInstrumentRate = static_cast<float>(kSampleRate);

// A sawtooth with its jump smoothed over a sample either side (polyBLEP), so that it
// does not alias into a hiss. phase in [0, 1), step = frequency / rate.
float Saw(double phase, double step) {
    // The plain ramp runs from -1 to 1 and drops by 2 at the wrap. The corrections make both sides
    // meet at 0: at phase 0, t is 0 and -1 becomes -1 + 1 = 0, and just before 1 the ramp's 1
    // loses 1. One step away from the wrap they have shrunk to nothing.
    double saw = 2.0 * phase - 1.0;
    if (phase < step) {
        const double t = phase / step;
        saw -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        saw -= t * t + t + t + 1.0;
    }
    return static_cast<float>(saw);
}

}  // namespace

float NoteFrequency(int midiNote) {
    // Twelve semitones double the frequency: note 81 gives 440 * 2 = 880 Hz, note 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

// Two-operator FM with a falling index: a bright tine at the strike mellowing to a sine.
Signal PianoNote(float frequency, float length, float velocity) {
    const float tail = 0.25f;
    // The tail is longer than the release, so the closing fade starts 0.13 s after length; until
    // then the note only decays by itself.
    const auto frames = static_cast<std::size_t>((length + tail) * kInstrumentRate);
    const auto releaseFrames = static_cast<std::size_t>(0.12f * kInstrumentRate);
    const auto attackFrames = static_cast<std::size_t>(0.004f * kInstrumentRate);
    Signal note(frames);
    // Exponential falls as per-sample factors: the body, the FM index and the tine.
    const float bodyFall = std::exp(-1.0f / (0.9f * kInstrumentRate));
    // Each factor is applied once a sample, so a level drops to 1/e of its start after the time
    // given: 0.9 s for the body, 0.18 s for the index, 0.05 s for the tine.
    const float indexFall = std::exp(-1.0f / (0.18f * kInstrumentRate));
    const float tineFall = std::exp(-1.0f / (0.05f * kInstrumentRate));
    float body = velocity;
    // Velocity sets the index as well as the level, so a harder note is also a brighter one.
    float index = 1.1f * velocity;
    float tine = 0.12f;
    for (std::size_t i = 0; i < frames; ++i) {
        // The first factor is 0 at sample 0 and the second has nearly reached 0 at the last
        // sample, so neither edge of the note clicks.
        const float attack =
            std::min(static_cast<float>(i) / static_cast<float>(attackFrames), 1.0f);
        const float end =
            std::min(static_cast<float>(frames - i) / static_cast<float>(releaseFrames), 1.0f);
        // Phase counts whole cycles and is worked out afresh from i in double precision, so no
        // rounding error builds up over a long note.
        const double phase = frequency * static_cast<double>(i) / kInstrumentRate;
        const float modulator = FastSine(phase);
        // The index is in radians and is divided by 2 pi to match a phase in cycles. At velocity
        // 0.5 the strike starts at 0.2 + 0.55 = 0.75 radians, about 0.12 of a cycle; the 0.2 never
        // decays, which leaves a little colour in the tail.
        note[i] = attack * body * end * end *
                  (FastSine(phase + (0.2f + index) * modulator / 6.2831853) +
                   tine * FastSine(phase * 7.0));
        body *= bodyFall;
        index *= indexFall;
        tine *= tineFall;
    }
    return note;
}

// Two slightly detuned saws through a gentle low pass: slow to come, slow to go.
Signal PadNote(float frequency, float length, float detuneCents, std::uint32_t seed) {
    const float release = 0.9f;
    const auto frames = static_cast<std::size_t>((length + release) * kInstrumentRate);
    Signal note(frames);
    OnePoleLowPass low(1400.0f, kSampleRate);
    OnePoleLowPass lower(2200.0f, kSampleRate);
    // 1200 cents make an octave. 5 cents give a ratio of about 1.0029, so at 440 Hz the saws lie
    // some 1.3 Hz apart and beat slowly against each other.
    const float ratio = std::pow(2.0f, detuneCents / 1200.0f);
    Noise start(seed);
    // For a Next() between -1 and 1 the start phases fall between 0.01 and 0.99, inside the range
    // Saw needs. Separate draws keep the two saws from starting in step.
    double a = 0.5 + 0.49 * start.Next();
    double b = 0.5 + 0.49 * start.Next();
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kInstrumentRate;
        const float rise = std::min(t / 0.45f, 1.0f);
        // The fall starts at length whether or not the rise is over. A note shorter than 0.45 s
        // therefore never reaches full level, but it still fades without a jump because the two
        // are multiplied.
        const float fall = t < length ? 1.0f : std::max(1.0f - (t - length) / release, 0.0f);
        const double stepA = frequency / kInstrumentRate;
        const double stepB = frequency * ratio / kInstrumentRate;
        const float voice = Saw(a, stepA) + Saw(b, stepB);
        // The 0.5 averages the two saws, and squaring rise and fall makes the level leave and
        // reach silence gently.
        note[i] = 0.5f * rise * rise * fall * fall * lower.Process(low.Process(voice));
        a += stepA;
        a = a >= 1.0 ? a - 1.0 : a;
        b += stepB;
        b = b >= 1.0 ? b - 1.0 : b;
    }
    return note;
}

// The tone lasts longer than length by exactly its release time of 0.08 s.
Signal BassNote(float frequency, float length, float velocity) {
    Signal note;
    AddTone(note, Tone{.length = length + 0.08f,
                       .frequency = frequency,
                       .gain = velocity,
                       .envelope = {.attack = 0.006f, .decay = 0.9f, .release = 0.08f},
                       .wave = Wave::Warm});
    // A soft pluck at the start, so that the bass speaks on small speakers.
    AddTone(note, Tone{.length = 0.12f,
                       .frequency = frequency * 2.0f,
                       .gain = 0.25f * velocity,
                       .envelope = {.attack = 0.004f, .decay = 0.04f, .release = 0.03f}});
    return note;
}

Signal VibraphoneNote(float frequency, float length, float velocity) {
    static constexpr std::array<Mode, 3> kModes = {{
        {1.0f, 1.0f, 1.1f},
        {4.0f, 0.18f, 0.22f},
        {10.0f, 0.04f, 0.06f},
    }};
    Signal note;
    AddStrike(
        note,
        Strike{.length = length + 0.6f, .frequency = frequency, .gain = velocity, .attack = 0.002f},
        kModes);
    // The motor's slow tremolo.
    SineOscillator tremolo(5.0);
    for (float& sample : note) {
        // The gain swings between 0.88 and 1, so the tremolo only ever lowers the strike and
        // cannot raise its peak.
        sample *= 1.0f - 0.12f * (0.5f + 0.5f * tremolo.Next());
    }
    return note;
}

// A tone gliding from 110 down to 45 Hz gives the thump and a very short noise burst gives the
// contact. The noise seed is constant, so velocity alone decides the result and a rendered kick
// can be reused.
Signal Kick(float velocity) {
    Signal hit;
    AddTone(hit, Tone{.length = 0.32f,
                      .frequency = 110.0f,
                      .endFrequency = 45.0f,
                      .gain = velocity,
                      .envelope = {.attack = 0.002f, .decay = 0.11f, .release = 0.05f}});
    AddNoise(hit, NoiseBurst{.length = 0.02f,
                             .gain = 0.15f * velocity,
                             .envelope = {.attack = 0.001f, .decay = 0.006f, .release = 0.005f},
                             .filter = Filter::LowPass,
                             .cutoff = 1800.0f,
                             .seed = 77});
    return hit;
}

// Noise carries the sound, with a quieter and shorter tone for the drum's body. A new seed for
// each hit keeps repeated strokes from being exact copies.
Signal Snare(float velocity, std::uint32_t seed) {
    Signal hit;
    AddNoise(hit, NoiseBurst{.length = 0.28f,
                             .gain = 0.9f * velocity,
                             .envelope = {.attack = 0.004f, .decay = 0.09f, .release = 0.06f},
                             .filter = Filter::BandPass,
                             .cutoff = 2600.0f,
                             .q = 0.6f,
                             .seed = seed});
    AddTone(hit, Tone{.length = 0.1f,
                      .frequency = 200.0f,
                      .endFrequency = 170.0f,
                      .gain = 0.35f * velocity,
                      .envelope = {.attack = 0.002f, .decay = 0.03f, .release = 0.03f}});
    return hit;
}

// An open hat differs from a closed one only in its times: 0.3 s against 0.07 s, with a slower
// decay and release. Nothing cuts it short when the next hat is struck.
Signal HiHat(float velocity, bool open, std::uint32_t seed) {
    Signal hit;
    AddNoise(hit, NoiseBurst{.length = open ? 0.3f : 0.07f,
                             .gain = velocity,
                             .envelope = {.attack = 0.001f,
                                          .decay = open ? 0.12f : 0.022f,
                                          .release = open ? 0.08f : 0.02f},
                             .filter = Filter::HighPass,
                             .cutoff = 7500.0f,
                             .seed = seed});
    return hit;
}

// The 12 ms attack, against 1 ms for the hat, makes the noise swell in instead of ticking.
Signal Shaker(float velocity, std::uint32_t seed) {
    Signal hit;
    AddNoise(hit, NoiseBurst{.length = 0.09f,
                             .gain = velocity,
                             .envelope = {.attack = 0.012f, .decay = 0.03f, .release = 0.03f},
                             .filter = Filter::BandPass,
                             .cutoff = 6500.0f,
                             .q = 0.9f,
                             .seed = seed});
    return hit;
}

}  // namespace game::synth
