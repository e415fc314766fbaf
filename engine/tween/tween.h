// Tween: a cheap handle to one value tween (or sequence) that the TweenManager owns and
// runs. Copies name the same tween. A handle may outlive its tween: once the tween has
// finished, been killed or its manager is gone, every call is ignored, IsActive() is
// false and the state queries read 0.
//
//   TweenLocalMove(box, {0, 0, 0}, 0.5f).SetEase(Ease::OutQuint).OnComplete([this] { Held(); });
//
// Time: a tween takes its first step in the first update (Tweens phase) that begins
// after it was made; it ends in the step that reaches its duration (1e-6 s tolerance, so
// 3 steps of 0.1 s end a 0.3 s tween), lands exactly on its end value, and then calls
// OnComplete once. Callbacks may start, kill or complete any tween, themselves included.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"

namespace engine {

class TweenCore;

enum class LoopType {
    Restart,      // each cycle starts again from the start value
    Yoyo,         // every second cycle runs backwards
    Incremental,  // each cycle goes on from where the last one ended (sequences: Restart)
};

class Tween {
public:
    Tween() = default;  // controls nothing

    // --- settings ---
    Tween& SetEase(Ease ease);       // any time [default: OutQuad; sequences Linear]
    Tween& SetDelay(float seconds);  // before the first cycle [s, >= 0]; until it starts
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // cycles [>= 1; < 0 forever]
    Tween& SetUpdate(bool unscaledTime);   // true: real seconds, not Time::TimeScale'd
    Tween& SetTarget(TweenTarget target);  // for KillTweens(key) and lifetime safety
    Tween& From();  // from the given end to the current value, shown at once; not sequences
    Tween& OnStart(std::function<void()> callback);     // once, when its delay is over
    Tween& OnUpdate(std::function<void()> callback);    // each step, after the value is written
    Tween& OnComplete(std::function<void()> callback);  // once, after the end value is written

    // --- control ---
    void Kill(bool complete = false);  // stops now, without callbacks unless complete
    void Complete();  // to the end of its last cycle (of the current one if endless), OnComplete
    void Pause();
    void Play();

    // --- state ---
    bool IsActive() const;   // neither finished nor killed
    bool IsPlaying() const;  // active and not paused
    float Duration() const;  // one cycle, without delay or loops [s]
    float Elapsed() const;   // played since its delay ended, every cycle [s]

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(std::weak_ptr<TweenCore> core, std::uint32_t slot, std::uint32_t generation)
        : core(std::move(core)), slot(slot), generation(generation) {}

    std::weak_ptr<TweenCore> core;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace engine
