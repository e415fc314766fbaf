/*
 * Turns a cutoff in Hz, a Q and a sample rate into the coefficients that the per-sample Process
 * methods run on. The biquad's kind, Q and rate are fixed at construction, and SetCutoff rewrites
 * nothing but coefficients, so a sweep can call it between samples.
 */
#include "game/content/synth_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::synth {

Biquad::Biquad(Kind kind, float cutoff, float q, int rate)
    : kind(kind), q(std::max(q, 0.05f)), rate(rate) {
    SetCutoff(cutoff);
}

void Biquad::SetCutoff(float cutoff) {
    const float nyquist = 0.5f * static_cast<float>(rate);
    // With the cutoff at most 0.9 of Nyquist, w stays below pi, so sin(w) and alpha stay above
    // zero.
    const float f = std::clamp(cutoff, 10.0f, 0.9f * nyquist);
    const float w = 2.0f * std::numbers::pi_v<float> * f / static_cast<float>(rate);
    const float cosW = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1.0f - cosW) / 2.0f;
            b1 = 1.0f - cosW;
            b2 = b0;
            break;
        case Kind::HighPass:
            b0 = (1.0f + cosW) / 2.0f;
            b1 = -(1.0f + cosW);
            b2 = b0;
            break;
        case Kind::BandPass:  // 0 dB at the centre
            b0 = alpha;
            b1 = 0.0f;
            b2 = -alpha;
            break;
    }
    // Process has no a0 term, so the other coefficients are divided by it here; a0 is above 1
    // because alpha is positive.
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.0f * cosW / a0;
    a2 = (1.0f - alpha) / a0;
}

OnePoleLowPass::OnePoleLowPass(float cutoff, int rate)
    : coefficient(
          1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(rate))) {}

}  // namespace game::synth
