#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

double Seconds(const double seconds) {
    // Bad times (negative, NaN, absurdly long) must not poison a tween's clock.
    constexpr double longest = 1e7;
    if (!(seconds > 0.0))
        return 0.0;
    return std::min(seconds, longest);
}

bool HasToken(const std::weak_ptr<const void>& token) {
    // An expired token still counts: its target has gone, which is the point.
    const std::weak_ptr<const void> none;
    return token.owner_before(none) || none.owner_before(token);
}

}  // namespace

// Marks the core as running code that may call back into it, so that an update asked
// for from a callback is refused and no state is freed under a caller.
struct TweenCore::Busy {
    explicit Busy(TweenCore& core) : core(core) { ++core.busy; }
    ~Busy() { --core.busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    TweenCore& core;
};

// Marks a state as being sought, so that its own callbacks cannot seek it again.
struct TweenCore::Seeking {
    explicit Seeking(TweenState& state) : state(state) { state.seeking = true; }
    ~Seeking() { state.seeking = false; }
    Seeking(const Seeking&) = delete;
    Seeking& operator=(const Seeking&) = delete;
    TweenState& state;
};

TweenId TweenCore::CreateTween(ValueTrack track, const double seconds, TweenTarget target) {
    const TweenId id = Allocate();
    TweenState& state = slots[id.slot];
    state.track = std::move(track);
    state.duration = Seconds(seconds);
    SetTarget(state, std::move(target));
    return id;
}

void TweenCore::SetTarget(TweenState& state, TweenTarget target) {
    state.guarded = HasToken(target.token);
    state.target = std::move(target);
}

TweenId TweenCore::CreateSequence() {
    const TweenId id = Allocate();
    TweenState& state = slots[id.slot];
    state.isSequence = true;
    state.ease = Ease::Linear;
    return id;
}

TweenId TweenCore::Allocate() {
    std::uint32_t slot = 0;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    TweenState& state = slots[slot];
    state.inUse = true;
    // A manager that is shutting down takes no more work.
    state.killed = closed;
    running.push_back(slot);
    return {slot, state.generation};
}

TweenState* TweenCore::Find(const std::uint32_t slot, const std::uint32_t generation) {
    if (slot >= slots.size())
        return nullptr;
    TweenState& state = slots[slot];
    if (!state.inUse || state.generation != generation)
        return nullptr;
    return &state;
}

void TweenCore::Update(const double gameSeconds, const double realSeconds) {
    if (busy > 0 || closed)
        return;
    bool anyFinished = false;
    {
        const Busy guard(*this);
        const double game = Seconds(gameSeconds);
        const double real = Seconds(realSeconds);
        // Tweens made during this update wait for the next one.
        const std::size_t count = running.size();
        for (std::size_t i = 0; i < count && !closed; ++i) {
            TweenState& state = slots[running[i]];
            if (!state.Alive() || state.Nested()) {
                anyFinished = true;
                continue;
            }
            if (state.paused)
                continue;
            Seek(state, state.played + (state.unscaled ? real : game));
            if (state.completeAsked)
                Complete(state);
            anyFinished = anyFinished || !state.Alive();
        }
    }
    // Most frames nothing ends, and then a sweep over every state is not worth it.
    if (anyFinished)
        RemoveFinished();
}

void TweenCore::Seek(TweenState& state, const double position) {
    if (!state.Alive() || state.seeking)
        return;
    const Seeking mark(state);
    if (TargetGone(state)) {
        state.killed = true;
        return;
    }
    state.played = position;
    const double local = position - state.delay;
    if (local < 0.0 && !state.started)
        return;
    if (!state.started && !Begin(state))
        return;

    const double clamped = std::max(local, 0.0);
    if (state.isSequence) {
        PlaySequence(state, clamped);
    } else {
        ApplyTween(state, clamped);
    }
    if (!state.Alive())
        return;
    Call(state.onUpdate);
    if (!state.Alive())
        return;

    if (!ReachedEnd(state, clamped)) {
        state.reachedEnd = false;
        return;
    }
    if (state.reachedEnd)
        return;
    state.reachedEnd = true;
    // Inside a sequence a tween ends with its sequence; it may run again in a later cycle.
    if (!state.Nested())
        state.completed = true;
    Call(state.onComplete);
}

bool TweenCore::Begin(TweenState& state) {
    state.started = true;
    if (!state.isSequence && !state.fromApplied)
        state.track.CaptureStart();
    Call(state.onStart);
    return state.Alive();
}

void TweenCore::ApplyTween(TweenState& state, const double local) {
    if (TargetGone(state)) {
        state.killed = true;
        return;
    }
    const CyclePoint at = CycleAt(state, local);
    const bool backwards = Backwards(state, at.index);
    const double fraction = backwards ? 1.0 - at.fraction : at.fraction;
    const double eased = EaseValue(state.ease, static_cast<float>(fraction));
    const bool incremental = state.loopType == LoopType::Incremental;
    state.track.Apply(incremental ? static_cast<double>(at.index) + eased : eased);
}

void TweenCore::Call(const std::function<void()>& callback) {
    if (!callback)
        return;
    const Busy guard(*this);
    // A copy, because the callback may replace itself on its own tween.
    const std::function<void()> call = callback;
    call();
}

bool TweenCore::TargetGone(const TweenState& state) {
    return state.guarded && state.target.token.expired();
}

bool TweenCore::ReachedEnd(const TweenState& state, const double local) {
    if (state.LoopsForever())
        return false;
    return local >= state.duration * state.loops - endTolerance;
}

TweenCore::CyclePoint TweenCore::CycleAt(const TweenState& state, const double local) {
    const double length = state.duration;
    const bool forever = state.LoopsForever();
    if (length <= 0.0)
        return {forever ? state.cycle : state.loops - 1, 1.0};
    if (!forever && ReachedEnd(state, local))
        return {state.loops - 1, 1.0};
    // Far beyond any real run; keeps the cast defined.
    constexpr double lastCycle = 1e15;
    const double index = std::min(std::floor(local / length), lastCycle);
    const double fraction = std::clamp(local / length - index, 0.0, 1.0);
    return {static_cast<std::int64_t>(index), fraction};
}

bool TweenCore::Backwards(const TweenState& state, const std::int64_t cycle) {
    return state.loopType == LoopType::Yoyo && cycle % 2 == 1;
}

void TweenCore::Kill(TweenState& state, const bool complete) {
    if (complete && !state.Nested()) {
        Complete(state);
        return;
    }
    if (state.Alive())
        state.killed = true;
}

void TweenCore::Complete(TweenState& state) {
    if (!state.Alive() || state.Nested())
        return;
    if (state.seeking) {
        // Asked from its own callbacks: done once the step under way has finished.
        state.completeAsked = true;
        return;
    }
    state.completeAsked = false;
    const Busy guard(*this);
    if (state.LoopsForever()) {
        // An endless tween ends with the cycle it is in.
        const double local = std::max(state.played - state.delay, 0.0);
        state.loops = static_cast<int>(std::min<std::int64_t>(CycleAt(state, local).index + 1,
                                                              std::numeric_limits<int>::max()));
    }
    Seek(state, state.Span());
    // Paused, or its start never came: it still ends here.
    if (state.Alive())
        state.completed = true;
}

void TweenCore::From(TweenState& state) {
    if (!state.Alive() || state.isSequence || state.started || state.fromApplied)
        return;
    if (TargetGone(state)) {
        state.killed = true;
        return;
    }
    const Busy guard(*this);
    state.fromApplied = true;
    state.track.MakeFrom();
}

int TweenCore::KillTarget(const void* key, const bool complete) {
    if (key == nullptr)
        return 0;
    const Busy guard(*this);
    int count = 0;
    // Completing may start new tweens; those are not this call's business.
    const std::size_t size = slots.size();
    for (std::size_t slot = 0; slot < size; ++slot) {
        TweenState& state = slots[slot];
        if (state.target.key != key || !Active(state))
            continue;
        Kill(state, complete);
        ++count;
    }
    return count;
}

void TweenCore::KillAll(const bool complete) {
    const Busy guard(*this);
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& state = slots[running[i]];
        if (state.Alive() && !state.Nested())
            Kill(state, complete);
    }
}

bool TweenCore::Active(const TweenState& state) const {
    // A tween inside a sequence lives as long as the sequences around it.
    const TweenState* at = &state;
    while (at->Alive()) {
        if (!at->Nested())
            return true;
        at = &slots[static_cast<std::size_t>(at->parent)];
    }
    return false;
}

int TweenCore::RunningCount() const {
    int count = 0;
    for (const std::uint32_t slot : running) {
        const TweenState& state = slots[slot];
        if (state.Alive() && !state.Nested())
            ++count;
    }
    return count;
}

void TweenCore::Close() {
    closed = true;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        TweenState& state = slots[slot];
        if (state.inUse)
            state.killed = true;
    }
}

void TweenCore::RemoveFinished() {
    if (busy > 0)
        return;
    std::erase_if(running, [this](const std::uint32_t slot) {
        const TweenState& state = slots[slot];
        // Freed already, with the sequence it had joined.
        if (!state.inUse)
            return true;
        // A state taken into a sequence leaves this list but lives on in the sequence.
        if (state.Nested())
            return true;
        if (state.Alive())
            return false;
        Free(slot);
        return true;
    });
}

void TweenCore::Free(const std::uint32_t slot) {
    TweenState& state = slots[slot];
    for (const SequenceItem& item : state.items)
        Free(item.slot);
    const std::uint32_t generation = state.generation + 1;
    // Drops the callbacks and accessors now: what they hold goes with the tween.
    state = TweenState();
    state.generation = generation;
    freeSlots.push_back(slot);
}

}  // namespace engine
