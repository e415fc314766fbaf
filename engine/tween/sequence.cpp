/*
 * Builds a sequence's timeline through a lightweight handle. The calls that add something lock the
 * handle's core and look up the sequence by slot and generation; if that finds nothing they
 * quietly return the handle, so a chain can go on. Otherwise the item goes to TweenCore at an
 * offset worked out here, or is refused with a warning.
 */
#include "engine/tween/sequence.h"

#include "engine/platform/log.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Negative times and NaN become 0, so nothing lands before the timeline's start.
double PreciseSeconds(const float seconds) {
    return seconds > 0.0f ? seconds : 0.0;
}

void Refused() {
    Log::Warning(
        "Sequence refused an item: it takes unstarted tweens that are in no other sequence, "
        "until it starts");
}

}  // namespace

Sequence Sequence::Create() {
    return TweenManager::Current().CreateSequence();
}

Sequence& Sequence::Append(const Tween& tween) {
    return Add(tween, Where::End, 0.0f);
}

Sequence& Sequence::Join(const Tween& tween) {
    return Add(tween, Where::WithLast, 0.0f);
}

Sequence& Sequence::Insert(const float atSeconds, const Tween& tween) {
    return Add(tween, Where::At, atSeconds);
}

Sequence& Sequence::Add(const Tween& tween, const Where where, const float atSeconds) {
    const std::shared_ptr<TweenCore> owner = core.lock();
    TweenState* sequence = owner ? owner->Find(slot, generation) : nullptr;
    if (sequence == nullptr)
        return *this;
    // Both must belong to the same manager.
    const bool sameCore = tween.core.lock() == owner;
    // A slot number means something only within its own core, so a tween of another manager, or an
    // empty handle, stays null and is refused below.
    const TweenState* item = sameCore ? owner->Find(tween.slot, tween.generation) : nullptr;
    // Read before Place extends the duration. With a duration of 0.5 and the last item added at
    // 0.3, Append uses 0.5 and Join 0.3.
    double offset = sequence->duration;
    if (where == Where::WithLast)
        offset = sequence->lastAddedOffset;
    if (where == Where::At)
        offset = PreciseSeconds(atSeconds);
    if (item == nullptr || !owner->Place(slot, tween.slot, offset))
        Refused();
    return *this;
}

Sequence& Sequence::AppendInterval(const float seconds) {
    const std::shared_ptr<TweenCore> owner = core.lock();
    TweenState* sequence = owner ? owner->Find(slot, generation) : nullptr;
    if (sequence == nullptr)
        return *this;
    // AddInterval does not check this itself, unlike Place.
    if (owner->TakesItems(*sequence)) {
        owner->AddInterval(*sequence, PreciseSeconds(seconds));
    } else {
        Refused();
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    const std::shared_ptr<TweenCore> owner = core.lock();
    TweenState* sequence = owner ? owner->Find(slot, generation) : nullptr;
    if (sequence == nullptr)
        return *this;
    // The end is taken now, so items appended later do not move the callback.
    return AddCallback(sequence->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(const float atSeconds, std::function<void()> callback) {
    return AddCallback(PreciseSeconds(atSeconds), std::move(callback));
}

Sequence& Sequence::AddCallback(const double time, std::function<void()> callback) {
    const std::shared_ptr<TweenCore> owner = core.lock();
    TweenState* sequence = owner ? owner->Find(slot, generation) : nullptr;
    if (sequence == nullptr)
        return *this;
    if (owner->TakesItems(*sequence)) {
        owner->AddCallback(*sequence, time, std::move(callback));
    } else {
        Refused();
    }
    return *this;
}

}  // namespace engine
