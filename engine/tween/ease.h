// Eases: how a tween's progress through time maps to progress through its values.
// Every ease maps 0 to 0 and 1 to 1 exactly; the Back and Elastic ones overshoot on
// the way, so their values may leave [0, 1] between the ends.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses unless told otherwise: starts briskly, settles gently.
constexpr Ease DefaultEase = Ease::OutQuad;

// Eased progress of time t [0, 1; clamped, NaN reads as 0]. Exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
