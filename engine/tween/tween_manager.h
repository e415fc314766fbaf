// TweenManager: owns and runs every tween and sequence of the game. One exists per game;
// attached to the FrameLoop it advances in the frame's Tweens phase (after routines,
// before late updates), and tests or the harness drive it with Update. The factory
// functions (transform_tweens.h, value_tweens.h, Sequence::Create) use Current().
//
// Within one update tweens step in the order they were made; the ones made during it
// (by callbacks) take their first step in the next. Main thread only.
#pragma once

#include <memory>

#include "engine/scene/event.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_target.h"

namespace engine {

class FrameLoop;
class TweenCore;
struct ValueTrack;

class TweenManager {
public:
    // Attached to FrameLoop::Current() when there is one; tests that step by hand make
    // theirs before any loop, or Detach it.
    TweenManager();
    explicit TweenManager(FrameLoop& loop);  // attached to this loop
    // Every tween ends with it, without callbacks; handles then read inactive.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The newest manager alive; when none is, an idle stand-in that nothing advances.
    static TweenManager& Current();

    // Advances in the loop's Tweens phase from its next raise (game and real frame time).
    void Attach(FrameLoop& loop);
    void Detach();
    // One step [s, >= 0]: unscaled tweens take realSeconds, the rest gameSeconds.
    // Ignored when asked for from inside a tween callback.
    void Update(float gameSeconds, float realSeconds);

    // Kills every tween and sequence of this target (null matches none); with complete,
    // they jump to their ends and call OnComplete. Returns how many.
    int Kill(const void* targetKey, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens and sequences running by themselves (those inside sequences not counted).
    int RunningCount() const;

    // A tween of this track over one cycle of `seconds` [s, >= 0]; for tween factories.
    Tween Create(ValueTrack track, float seconds, TweenTarget target);
    Sequence CreateSequence();

private:
    std::shared_ptr<TweenCore> core;
    Subscription work;
};

}  // namespace engine
