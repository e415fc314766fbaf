// Sequence building and playback for TweenCore: a sequence is a timeline of tweens and
// callbacks; its playhead moves through one cycle at a time, bringing each item to its
// own local time and firing the callbacks it passes, in time order.
#include <algorithm>

#include "engine/tween/tween_core.h"

namespace engine {
namespace {

// Beyond this many whole cycles in one step (a tiny sequence looping forever under a
// long frame) the rest are skipped rather than played through.
constexpr std::int64_t mostCyclesPerStep = 64;

}  // namespace

bool TweenCore::TakesItems(const TweenState& sequence) const {
    return sequence.Alive() && sequence.isSequence && !sequence.started && !sequence.Nested();
}

bool TweenCore::Place(const std::uint32_t sequenceSlot, const std::uint32_t itemSlot,
                      const double offset) {
    TweenState& sequence = slots[sequenceSlot];
    TweenState& item = slots[itemSlot];
    if (!TakesItems(sequence) || itemSlot == sequenceSlot)
        return false;
    if (!item.Alive() || item.Nested() || item.started)
        return false;

    item.parent = static_cast<std::int32_t>(sequenceSlot);
    item.played = 0.0;
    item.paused = false;
    // A sequence's cycle must have an end.
    if (item.LoopsForever())
        item.loops = 1;

    const SequenceItem entry{itemSlot, offset, item.Span()};
    const auto after = std::upper_bound(
        sequence.items.begin(), sequence.items.end(), offset,
        [](const double at, const SequenceItem& other) { return at < other.offset; });
    sequence.items.insert(after, entry);
    sequence.lastAddedOffset = offset;
    sequence.duration = std::max(sequence.duration, offset + entry.span);
    return true;
}

void TweenCore::AddCallback(TweenState& sequence, const double time,
                            std::function<void()> callback) {
    const auto after = std::upper_bound(
        sequence.callbacks.begin(), sequence.callbacks.end(), time,
        [](const double at, const SequenceCallback& other) { return at < other.time; });
    sequence.callbacks.insert(after, SequenceCallback{time, std::move(callback)});
    sequence.duration = std::max(sequence.duration, time);
}

void TweenCore::AddInterval(TweenState& sequence, const double seconds) {
    sequence.lastAddedOffset = sequence.duration;
    sequence.duration += seconds;
}

void TweenCore::PlaySequence(TweenState& sequence, const double local) {
    const CyclePoint at = CycleAt(sequence, local);
    if (at.index < sequence.cycle) {
        // A nested sequence whose parent went back before it: play it from its start.
        Rewind(sequence);
        sequence.cycle = 0;
    }
    if (at.index - sequence.cycle > mostCyclesPerStep) {
        sequence.cycle = at.index - mostCyclesPerStep;
    }
    while (sequence.cycle < at.index) {
        MovePlayhead(sequence, CycleEnd(sequence));
        if (!sequence.Alive())
            return;
        ++sequence.cycle;
        // A yoyo turns round where it is; the others begin again from the start.
        if (sequence.loopType != LoopType::Yoyo)
            Rewind(sequence);
    }
    MovePlayhead(sequence, PlayheadAt(sequence, at));
}

double TweenCore::CycleEnd(const TweenState& sequence) {
    return Backwards(sequence, sequence.cycle) ? 0.0 : sequence.duration;
}

double TweenCore::PlayheadAt(const TweenState& sequence, const CyclePoint& at) {
    const double fraction = Backwards(sequence, at.index) ? 1.0 - at.fraction : at.fraction;
    // Unchanged in double, so that item times line up with the sequence's own clock.
    if (sequence.ease == Ease::Linear)
        return fraction * sequence.duration;
    const double eased = EaseValue(sequence.ease, static_cast<float>(fraction));
    // An overshooting ease would carry the playhead out of the timeline.
    return std::clamp(eased, 0.0, 1.0) * sequence.duration;
}

void TweenCore::MovePlayhead(TweenState& sequence, const double to) {
    const double from = sequence.playhead;
    const bool fresh = sequence.fresh;
    sequence.fresh = false;
    const std::size_t count = sequence.callbacks.size();
    if (to >= from) {
        for (std::size_t i = 0; i < count; ++i) {
            const double at = sequence.callbacks[i].time;
            if (at > to)
                break;
            if (at < from || (at == from && !fresh))
                continue;
            if (!FireCallback(sequence, i))
                return;
        }
    } else {
        for (std::size_t i = count; i-- > 0;) {
            const double at = sequence.callbacks[i].time;
            if (at >= from)
                continue;
            if (at < to)
                break;
            if (!FireCallback(sequence, i))
                return;
        }
    }
    SeekItems(sequence, to);
}

bool TweenCore::FireCallback(TweenState& sequence, const std::size_t index) {
    // The items first, so that a callback sees the timeline as it is at its time.
    SeekItems(sequence, sequence.callbacks[index].time);
    if (!sequence.Alive())
        return false;
    Call(sequence.callbacks[index].call);
    return sequence.Alive();
}

void TweenCore::SeekItems(TweenState& sequence, const double time) {
    // Later items go first when going back, so that the earliest start value wins.
    const bool forwards = time >= sequence.playhead;
    const std::size_t count = sequence.items.size();
    for (std::size_t n = 0; n < count && sequence.Alive(); ++n) {
        SeekItem(sequence, forwards ? n : count - 1 - n, time);
    }
    sequence.playhead = time;
}

void TweenCore::SeekItem(TweenState& sequence, const std::size_t index, const double time) {
    SequenceItem& item = sequence.items[index];
    const double local = time - item.offset;
    // Not yet reached: left alone, unless it has to go back to its start.
    if (local < 0.0 && item.lastLocal <= 0.0)
        return;
    const double target = std::clamp(local, 0.0, item.span);
    // Finished or waiting items are not written again, so they do not fight later ones.
    if (target == item.lastLocal)
        return;
    item.lastLocal = target;
    Seek(slots[item.slot], target);
}

void TweenCore::Rewind(TweenState& sequence) {
    for (std::size_t n = sequence.items.size(); n-- > 0;) {
        SequenceItem& item = sequence.items[n];
        if (item.lastLocal < 0.0)
            continue;
        item.lastLocal = 0.0;
        TweenState& state = slots[item.slot];
        if (!state.Alive() || !state.started)
            continue;
        // Quietly: a rewind is not a step of the item, so no callbacks.
        if (state.isSequence) {
            Rewind(state);
            state.cycle = 0;
        } else {
            ApplyTween(state, 0.0);
        }
        state.played = 0.0;
        state.reachedEnd = false;
    }
    sequence.playhead = 0.0;
    sequence.fresh = true;
}

}  // namespace engine
