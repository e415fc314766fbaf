// Sequence: a timeline of tweens and callbacks that plays as one tween — with its own
// delay, loops, ease (Linear unless set) and callbacks, killed or completed as a whole.
//
//   Sequence lids = Sequence::Create();
//   lids.Append(TweenRotateBy(front, {250, 0, 0}, 0.3f))
//       .Join(TweenRotateBy(back, {-250, 0, 0}, 0.3f))
//       .InsertCallback(0.0f, [] { PlayFlip(); });
//
// A tween put into a sequence no longer runs by itself: the sequence brings it to its
// time, starting it (reading its start value) when the playhead reaches it. Its ease and
// callbacks still apply, OnComplete each time the playhead reaches its end going forward;
// its delay and loops are fixed when it is added (looping forever counts as once) and it
// keeps the sequence's clock; Pause, Play and Complete on it are ignored and Kill takes
// it out of the timeline. Callbacks fire when the playhead passes their time, in either
// direction (a yoyo plays them back).
// Items are taken only before the sequence starts and while it is in no other sequence,
// and only tweens that have not started and are in no sequence yet.
#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;  // controls nothing

    // A new, empty sequence on TweenManager::Current(); it starts in the next update.
    static Sequence Create();

    Sequence& Append(const Tween& tween);                   // after everything so far
    Sequence& Join(const Tween& tween);                     // with the last tween or interval added
    Sequence& Insert(float atSeconds, const Tween& tween);  // at a time [s, >= 0]
    Sequence& AppendInterval(float seconds);                // a pause at the end [s, >= 0]
    Sequence& AppendCallback(std::function<void()> callback);  // at the end so far
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenManager;
    using Tween::Tween;
    enum class Where { End, WithLast, At };
    Sequence& Add(const Tween& tween, Where where, float atSeconds);
    Sequence& AddCallback(double time, std::function<void()> callback);
};

}  // namespace engine
