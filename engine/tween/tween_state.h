// TweenState: the manager's record of one tween or sequence. Internal to engine/tween;
// handles reach it through TweenCore by slot and generation.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_track.h"

namespace engine {

// A tween or sequence placed in a sequence's timeline.
struct SequenceItem {
    std::uint32_t slot = 0;
    double offset = 0.0;      // where it starts in the sequence [s]
    double span = 0.0;        // its delay plus every cycle [s]
    double lastLocal = -1.0;  // the local time it was last brought to; -1: never
};

struct SequenceCallback {
    double time = 0.0;  // [s] within the sequence
    std::function<void()> call;
};

struct TweenState {
    static constexpr std::int32_t noParent = -1;

    std::uint32_t generation = 0;
    bool inUse = false;
    bool isSequence = false;

    TweenTarget target;
    bool guarded = false;  // a lifetime token was given

    double duration = 0.0;  // one cycle [s]
    double delay = 0.0;     // [s]
    int loops = 1;          // cycles; -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase;
    bool unscaled = false;

    double played = 0.0;  // since it began, delay included [s]
    bool started = false;
    bool paused = false;
    bool killed = false;
    bool completed = false;
    bool reachedEnd = false;
    bool fromApplied = false;
    bool seeking = false;            // being brought to a time (its callbacks may run)
    bool completeAsked = false;      // Complete() came from its own callbacks, mid-seek
    std::int32_t parent = noParent;  // slot of the sequence that runs it

    ValueTrack track;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Sequences only.
    std::vector<SequenceItem> items;          // by offset, then in order added
    std::vector<SequenceCallback> callbacks;  // by time, then in order added
    double lastAddedOffset = 0.0;
    std::int64_t cycle = 0;
    double playhead = 0.0;
    bool fresh = true;  // the playhead has not moved in this cycle yet

    bool Alive() const { return inUse && !killed && !completed; }
    bool Nested() const { return parent != noParent; }
    bool LoopsForever() const { return loops < 0; }
    // Delay plus every cycle [s]; infinite when it loops forever.
    double Span() const {
        if (LoopsForever())
            return std::numeric_limits<double>::infinity();
        return delay + duration * loops;
    }
};

}  // namespace engine
