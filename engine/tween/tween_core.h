// TweenCore: the storage and playback behind TweenManager. States live in slots that
// never move, and are freed only at the end of an update, so a callback can start, kill
// or complete anything without pulling a state from under the code that called it.
// Internal to engine/tween.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/tween_slots.h"
#include "engine/tween/tween_state.h"

namespace engine {

struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

class TweenCore {
public:
    // Tolerance on reaching an end, so that sums of float frame times land on it.
    static constexpr double endTolerance = 1e-6;

    TweenId CreateTween(ValueTrack track, double seconds, TweenTarget target);
    TweenId CreateSequence();
    // The state of a live slot of this generation, or null.
    TweenState* Find(std::uint32_t slot, std::uint32_t generation);

    void Update(double gameSeconds, double realSeconds);
    void Kill(TweenState& state, bool complete);
    void Complete(TweenState& state);
    void From(TweenState& state);
    static void SetTarget(TweenState& state, TweenTarget target);
    int KillTarget(const void* key, bool complete);
    // Alive, and so is every sequence around it.
    bool Active(const TweenState& state) const;
    void KillAll(bool complete);
    int RunningCount() const;
    // The manager is gone: everything stops, nothing more runs.
    void Close();

    // --- building sequences (sequence_timeline.cpp) ---
    // Whether items can still be added: not started and not inside another sequence.
    bool TakesItems(const TweenState& sequence) const;
    // Puts a free-standing tween or sequence at this offset [s]; false when refused.
    bool Place(std::uint32_t sequenceSlot, std::uint32_t itemSlot, double offset);
    void AddCallback(TweenState& sequence, double time, std::function<void()> callback);
    void AddInterval(TweenState& sequence, double seconds);

private:
    struct Busy;
    struct Seeking;
    struct CyclePoint {
        std::int64_t index = 0;  // the cycle
        double fraction = 0.0;   // of it [0, 1], before ease and direction
    };

    TweenId Allocate();
    // Drops the finished states from the running list and frees them.
    void RemoveFinished();
    void Free(std::uint32_t slot);

    // Brings a state to this time since it began, delay included [s].
    void Seek(TweenState& state, double position);
    bool Begin(TweenState& state);
    void ApplyTween(TweenState& state, double local);
    void Call(const std::function<void()>& callback);
    static bool TargetGone(const TweenState& state);
    static bool ReachedEnd(const TweenState& state, double local);
    static CyclePoint CycleAt(const TweenState& state, double local);
    static bool Backwards(const TweenState& state, std::int64_t cycle);

    // --- sequence playback (sequence_timeline.cpp) ---
    void PlaySequence(TweenState& sequence, double local);
    void MovePlayhead(TweenState& sequence, double to);
    bool FireCallback(TweenState& sequence, std::size_t index);
    void SeekItems(TweenState& sequence, double time);
    void SeekItem(TweenState& sequence, std::size_t index, double time);
    void Rewind(TweenState& sequence);
    static double CycleEnd(const TweenState& sequence);
    static double PlayheadAt(const TweenState& sequence, const CyclePoint& at);

    TweenSlots slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> running;  // free-standing states, in the order made
    int busy = 0;                        // depth of updates and callback-running calls
    bool closed = false;
};

}  // namespace engine
