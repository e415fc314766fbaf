// Filters of the sound synthesiser: the RBJ biquad (low, high and band pass) and a
// one-pole low pass. Coefficients may change while running, for sweeps.
#pragma once

namespace game::synth {

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    // cutoff [Hz, clamped below Nyquist], q [> 0], rate [Hz].
    Biquad(Kind kind, float cutoff, float q, int rate);
    // Moves the cutoff, keeping the filter's state (no click).
    void SetCutoff(float cutoff);
    float Process(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    Kind kind;
    float q;
    int rate;
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
};

class OnePoleLowPass {
public:
    OnePoleLowPass(float cutoff, int rate);
    float Process(float x) {
        y += coefficient * (x - y);
        return y;
    }

private:
    float coefficient;
    float y = 0.0f;
};

}  // namespace game::synth
