/*
 * Forwards the calls on a tween handle to the state it names. Each method looks its slot and
 * generation up afresh through Resolve and does nothing, or returns false or zero, when no state
 * matches. Plain settings are written straight into the TweenState, while From, Kill and Complete
 * go through TweenCore, which may run user code on the way. Setters return the handle itself, so
 * they chain even when the tween is gone.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/tween/tween_core.h"

namespace engine {
namespace {

// The state behind a handle, with its core held for the length of the call (a callback
// run by the call may drop the manager).
struct Resolved {
    std::shared_ptr<TweenCore> core;
    TweenState* state = nullptr;
    explicit operator bool() const { return state != nullptr; }
};

// Freeing a slot raises its generation, so a handle made with generation 0 no longer matches once
// the slot is reused with generation 1. A lock that fails, because the core is gone, leaves the
// state null as well.
Resolved Resolve(const std::weak_ptr<TweenCore>& weak, const std::uint32_t slot,
                 const std::uint32_t generation) {
    Resolved resolved{weak.lock()};
    if (resolved.core)
        resolved.state = resolved.core->Find(slot, generation);
    return resolved;
}

// The comparison is false for NaN too, so NaN and negative delays both become 0.
double Seconds(const float seconds) {
    return seconds > 0.0f ? seconds : 0.0;
}

}  // namespace

Tween& Tween::SetEase(const Ease ease) {
    if (const Resolved at = Resolve(core, slot, generation))
        at.state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(const float seconds) {
    const Resolved at = Resolve(core, slot, generation);
    // A sequence has laid out its items by now; a started tween is past its delay.
    if (at && !at.state->started && !at.state->Nested())
        at.state->delay = Seconds(seconds);
    return *this;
}

// A count of 0 becomes 1 and -5 becomes -1, the value stored for an endless tween. Items of a
// sequence keep their loops, because the span in their SequenceItem counts every cycle.
Tween& Tween::SetLoops(const int count, const LoopType type) {
    const Resolved at = Resolve(core, slot, generation);
    if (!at || at.state->Nested())
        return *this;
    at.state->loops = count < 0 ? -1 : std::max(count, 1);
    at.state->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(const bool unscaledTime) {
    if (const Resolved at = Resolve(core, slot, generation))
        at.state->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    if (const Resolved at = Resolve(core, slot, generation)) {
        TweenCore::SetTarget(*at.state, std::move(target));
    }
    return *this;
}

// TweenCore::From ignores sequences, tweens already started and a second call, which would
// otherwise swap the ends back.
Tween& Tween::From() {
    if (const Resolved at = Resolve(core, slot, generation))
        at.core->From(*at.state);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (const Resolved at = Resolve(core, slot, generation))
        at.state->onStart = std::move(callback);
    return *this;
}

// A callback may replace itself here while it runs, since TweenCore::Call invokes a copy.
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (const Resolved at = Resolve(core, slot, generation)) {
        at.state->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (const Resolved at = Resolve(core, slot, generation)) {
        at.state->onComplete = std::move(callback);
    }
    return *this;
}

// Killing only marks the state; its slot is freed by a later sweep. For an item of a sequence,
// complete has no effect: it is killed without reaching its end.
void Tween::Kill(const bool complete) {
    if (const Resolved at = Resolve(core, slot, generation))
        at.core->Kill(*at.state, complete);
}

void Tween::Complete() {
    if (const Resolved at = Resolve(core, slot, generation))
        at.core->Complete(*at.state);
}

// Update skips a paused state, so its delay stops counting down too.
void Tween::Pause() {
    const Resolved at = Resolve(core, slot, generation);
    if (at && !at.state->Nested())
        at.state->paused = true;
}

void Tween::Play() {
    if (const Resolved at = Resolve(core, slot, generation))
        at.state->paused = false;
}

bool Tween::IsActive() const {
    const Resolved at = Resolve(core, slot, generation);
    // Finding the state is not enough: a killed or completed one stays in its slot until the
    // sweep, and an item also depends on the sequences around it.
    return at && at.core->Active(*at.state);
}

bool Tween::IsPlaying() const {
    const Resolved at = Resolve(core, slot, generation);
    return at && at.core->Active(*at.state) && !at.state->paused;
}

float Tween::Duration() const {
    const Resolved at = Resolve(core, slot, generation);
    return at ? static_cast<float>(at.state->duration) : 0.0f;
}

float Tween::Elapsed() const {
    const Resolved at = Resolve(core, slot, generation);
    return at ? static_cast<float>(std::max(at.state->played - at.state->delay, 0.0)) : 0.0f;
}

}  // namespace engine
