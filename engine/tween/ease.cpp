/*
 * Maps a tween's time fraction to eased progress with pure functions that share no state.
 * EaseValue is the way in: it settles both ends and NaN itself, so Evaluate and the curves below
 * get only t strictly between 0 and 1. Evaluate picks the curve by enumerator. Many out curves are
 * their in curve turned round, 1 - f(1 - t), and the in-out ones join two half-size pieces at
 * (0.5, 0.5).
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
// The usual Back overshoot: about 10% past the end.
constexpr float backOvershoot = 1.70158f;
// The in-out curve halves its output, which would halve the overshoot too. The larger factor,
// about 2.595, dips to about -0.2 before halving, so 10% remains.
constexpr float backInOutOvershoot = backOvershoot * 1.525f;

// An exponent of 0 or less skips the loop and gives 1; the callers here pass 1 to 5.
float Power(const float t, const int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= t;
    return result;
}

// In, out and in-out of t^exponent.
float InPower(const float t, const int exponent) {
    return Power(t, exponent);
}
float OutPower(const float t, const int exponent) {
    return 1.0f - Power(1.0f - t, exponent);
}
// The factor 2^(exponent - 1) brings the first half to 0.5 at the middle: for a cube, 4 * 0.125 =
// 0.5, where the second half starts with 1 - 1 / 2.
float InOutPower(const float t, const int exponent) {
    if (t < 0.5f)
        return Power(2.0f, exponent - 1) * Power(t, exponent);
    return 1.0f - Power(2.0f - 2.0f * t, exponent) / 2.0f;
}

// Does not reach 0 by itself: at t = 0 it gives 2^-10, about 0.001, and OutExpo likewise stops at
// about 0.999. The pinned ends in EaseValue close these gaps.
float InExpo(const float t) {
    return std::exp2(10.0f * t - 10.0f);
}
float OutExpo(const float t) {
    return 1.0f - std::exp2(-10.0f * t);
}
float InOutExpo(const float t) {
    if (t < 0.5f)
        return std::exp2(20.0f * t - 10.0f) / 2.0f;
    return (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. Beyond t = 1 the root would be of a negative
// number and yield NaN.
float InCirc(const float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(const float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(const float t) {
    if (t < 0.5f)
        return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f;
    const float u = 2.0f - 2.0f * t;
    return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
}

// Negative until t reaches about 0.63, lowest near t = 0.42 at about -0.1.
float InBack(const float t) {
    return (backOvershoot + 1.0f) * t * t * t - backOvershoot * t * t;
}
float OutBack(const float t) {
    return 1.0f - InBack(1.0f - t);
}
float InOutBack(const float t) {
    constexpr float s = backInOutOvershoot;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) / 2.0f;
    }
    // u runs from -1 to 0 here, hence + s in place of - s: at u = -1 the result is (-1 + 2) / 2 =
    // 0.5, meeting the first half.
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
}

// A decaying sine: three wobbles, a third of a period each.
float OutElastic(const float t) {
    // Used as an angle factor: multiplied by 10t it repeats the sine every 0.3 of t. The 0.75
    // shift starts the sine at -1, so the curve starts at 1 - 1 = 0.
    constexpr float period = 2.0f * pi / 3.0f;
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * period) + 1.0f;
}
float InElastic(const float t) {
    return 1.0f - OutElastic(1.0f - t);
}
float InOutElastic(const float t) {
    if (t < 0.5f)
        return InElastic(2.0f * t) / 2.0f;
    return 0.5f + OutElastic(2.0f * t - 1.0f) / 2.0f;
}

// Four parabolic bounces of shrinking height, landing on 1.
float OutBounce(float t) {
    // k is d squared, so the first parabola reaches 1 at t = 1 / d. Each later piece is centred
    // between its limits and lifted so that it touches 1 at both: the second is 0.5 / d wide on
    // either side, giving 0.25 + 0.75 = 1.
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
float InBounce(const float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(const float t) {
    if (t < 0.5f)
        return InBounce(2.0f * t) / 2.0f;
    return 0.5f + OutBounce(2.0f * t - 1.0f) / 2.0f;
}

float Evaluate(const Ease ease, const float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * pi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(pi * t)) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutBounce(t);
    }
    return t;  // a value cast from outside the enumeration
}

}  // namespace

// The negated test also catches NaN, for which every comparison is false; written as t <= 0 it
// would let NaN through to the curves.
float EaseValue(const Ease ease, const float t) {
    // The ends are pinned so that a finished tween lands exactly on its end value.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return Evaluate(ease, t);
}

}  // namespace engine
