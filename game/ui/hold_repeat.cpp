/*
 * Counts frame time towards an interval that gets shorter with each firing.
 */
#include "game/ui/hold_repeat.h"

#include <algorithm>

namespace game {

void HoldRepeat::Start() {
    isHolding = true;
    holdTimer = 0.0f;
    currentHoldInterval = initialHoldInterval;
}

void HoldRepeat::Reset() {
    isHolding = false;
    holdTimer = 0.0f;
    currentHoldInterval = initialHoldInterval;
}

bool HoldRepeat::Advance(const float seconds, const bool mayFire) {
    holdTimer += seconds;
    if (holdTimer < currentHoldInterval || !mayFire)
        return false;
    // Time beyond the interval is dropped, not carried over, so a long frame fires only once.
    holdTimer = 0.0f;
    currentHoldInterval = std::max(currentHoldInterval - intervalDecreaseRate, minHoldInterval);
    return true;
}

}  // namespace game
